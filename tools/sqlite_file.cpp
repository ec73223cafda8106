#include "sqlite_file.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

namespace mireva::tools {

namespace {

[[noreturn]] void fail(sqlite3 *db, const std::string &what)
{
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

SqliteFile::SqliteFile(const std::string &path)
{
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
}

SqliteFile::~SqliteFile()
{
    sqlite3_close(db_);
}

void SqliteFile::exec(const std::string &sql)
{
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db_, "script failed");
}

void SqliteFile::run(const std::string &sql, const std::vector<SqlValue> &params)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        fail(db_, "cannot prepare " + sql);
    int index = 1;
    int rc = SQLITE_OK;
    for (const SqlValue &value : params) {
        if (const auto *i = std::get_if<std::int64_t>(&value))
            rc = sqlite3_bind_int64(statement, index, *i);
        else if (const auto *d = std::get_if<double>(&value))
            rc = sqlite3_bind_double(statement, index, *d);
        else if (const auto *s = std::get_if<std::string>(&value))
            rc = sqlite3_bind_text(statement, index, s->c_str(), static_cast<int>(s->size()),
                                   SQLITE_TRANSIENT);
        else
            rc = sqlite3_bind_null(statement, index);
        if (rc != SQLITE_OK)
            break;
        ++index;
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(db_, "statement failed: " + sql);
}

std::int64_t SqliteFile::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

void buildDatabaseFile(const std::string &outputPath, const std::string &initialBytes,
                       const std::function<void(SqliteFile &)> &fill)
{
    const std::string temporary = outputPath + ".tmp";
    std::filesystem::remove(temporary);
    std::filesystem::remove(temporary + "-journal");
    try {
        {
            std::ofstream out(temporary, std::ios::binary);
            out.write(initialBytes.data(), static_cast<std::streamsize>(initialBytes.size()));
            if (!out)
                throw std::runtime_error("cannot write " + temporary);
        }
        {
            SqliteFile db(temporary);
            fill(db);
        }
        std::filesystem::rename(temporary, outputPath);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        std::filesystem::remove(temporary + "-journal", ignored);
        throw;
    }
}

std::string readWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int runTool(const char *name, const std::function<void()> &body)
{
    try {
        body();
        return 0;
    } catch (const std::exception &error) {
        std::cerr << name << ": " << error.what() << '\n';
        return 1;
    }
}

} // namespace mireva::tools
