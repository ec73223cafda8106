-- The empty account-set database. Every new account set is a copy of the database built from
-- this script.
--
-- Conventions: AutoNumber columns are INTEGER PRIMARY KEY AUTOINCREMENT, so an ID is never
-- handed out twice; text and memo columns compare without letter case (COLLATE NOCASE); date-time
-- columns hold text 'YYYY-MM-DD HH:MM:SS'. The size in a TEXT(n) type is the column's size in
-- characters; SQLite stores longer texts whole. Every column accepts NULL. Columns appear in their
-- stored order.

PRAGMA page_size = 4096;

-- One row per purchase lot.
CREATE TABLE 库存 (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    编码     TEXT(50)  COLLATE NOCASE,
    类别     TEXT(50)  COLLATE NOCASE,
    名称     TEXT(255) COLLATE NOCASE,
    单位     TEXT(50)  COLLATE NOCASE,
    进货量   REAL,
    进货价   REAL,
    进货金额 REAL,
    销售价   REAL,
    销售量   REAL,
    销售金额 REAL,
    库存量   REAL,
    库存金额 REAL,
    进货日期 DATETIME,
    供货商   TEXT(50)  COLLATE NOCASE,
    备注     TEXT      COLLATE NOCASE
);
CREATE INDEX 库存_类别 ON 库存 (类别);

-- One row per sold lot portion; the rows of one sale share 销售单号.
CREATE TABLE 销售明细 (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    类别     TEXT(20)  COLLATE NOCASE,
    编码     TEXT(255) COLLATE NOCASE,
    名称     TEXT(255) COLLATE NOCASE,
    单位     TEXT(255) COLLATE NOCASE,
    进货价   REAL,
    销售价   REAL,
    销售量   REAL,
    销售额   REAL,
    欠款     REAL DEFAULT 0,
    利润     REAL,
    销售日期 DATETIME,
    进货日期 DATETIME,
    客户     TEXT      COLLATE NOCASE,
    备注     TEXT      COLLATE NOCASE,
    用户     TEXT(50)  COLLATE NOCASE,
    库存ID   INTEGER DEFAULT 0,
    销售单号 TEXT(50)  COLLATE NOCASE
);
CREATE INDEX 销售明细_类别 ON 销售明细 (类别);
CREATE INDEX 销售明细_库存ID ON 销售明细 (库存ID);
CREATE INDEX 销售明细_备注 ON 销售明细 (备注);

-- Other income and expenses; expenses carry negative amounts.
CREATE TABLE 收支管理 (
    ID   INTEGER PRIMARY KEY AUTOINCREMENT,
    类别 TEXT(255) COLLATE NOCASE,
    事项 TEXT(50)  COLLATE NOCASE,
    金额 REAL,
    日期 DATETIME,
    备注 TEXT      COLLATE NOCASE
);

-- Kept for completeness; nothing reads or writes it.
CREATE TABLE 库存调整 (
    ID     TEXT(50) COLLATE NOCASE,
    类别   INTEGER,
    商品ID TEXT(50) COLLATE NOCASE,
    数量   INTEGER,
    日期   DATETIME,
    备注   TEXT     COLLATE NOCASE
);
CREATE UNIQUE INDEX 库存调整_ID ON 库存调整 (ID);
CREATE INDEX 库存调整_类别 ON 库存调整 (类别);
