#include "sqlite_file.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

namespace mireva::tools {

namespace {

db::Value toValue(const SqlValue &value)
{
    if (const auto *i = std::get_if<std::int64_t>(&value))
        return db::Value(qint64(*i));
    if (const auto *d = std::get_if<double>(&value))
        return db::Value(*d);
    if (const auto *s = std::get_if<std::string>(&value))
        return db::Value(QString::fromStdString(*s));
    return db::Value();
}

} // namespace

SqliteFile::SqliteFile(const std::string &path)
    : connection_(QString::fromStdString(path), db::OpenMode::CreateIfMissing)
{
    if (!connection_.isOpen())
        throw std::runtime_error("cannot open " + path + ": " +
                                 connection_.lastError().toStdString());
}

SqliteFile::~SqliteFile() = default;

void SqliteFile::exec(const std::string &sql)
{
    if (!connection_.executeScript(QString::fromStdString(sql)))
        throw std::runtime_error("script failed: " + connection_.lastError().toStdString());
}

void SqliteFile::run(const std::string &sql, const std::vector<SqlValue> &params)
{
    QList<db::Value> values;
    for (const SqlValue &value : params)
        values.append(toValue(value));
    if (!connection_.execute(QString::fromStdString(sql), values))
        throw std::runtime_error("statement failed: " + sql + ": " +
                                 connection_.lastError().toStdString());
}

std::int64_t SqliteFile::lastInsertId() const
{
    return connection_.lastInsertId();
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
