-- The user database that comes with the program. Text columns compare without letter case;
-- 登录时间 holds text 'YYYY-MM-DD HH:MM:SS'.

PRAGMA page_size = 4096;

CREATE TABLE 用户 (
    用户名   TEXT(50) COLLATE NOCASE,
    密码     TEXT     COLLATE NOCASE,
    用户组   TEXT(50) COLLATE NOCASE,
    登录时间 DATETIME
);
