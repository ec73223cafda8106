#pragma once

#include "db/connection.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace mireva::tools {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

// A database file opened for writing through the database layer. Every failure throws
// std::runtime_error with the database's error text.
class SqliteFile {
public:
    explicit SqliteFile(const std::string &path);
    ~SqliteFile();
    SqliteFile(const SqliteFile &) = delete;
    SqliteFile &operator=(const SqliteFile &) = delete;

    // Runs a script of statements without parameters.
    void exec(const std::string &sql);
    // Runs one statement with its parameters bound in order.
    void run(const std::string &sql, const std::vector<SqlValue> &params);
    // The ID given to the row inserted last.
    std::int64_t lastInsertId() const;

private:
    db::Connection connection_;
};

// Builds `outputPath` in a temporary file next to it, which starts as `initialBytes` (empty: a new
// database), is filled by `fill` and then renamed into place. On failure no file is left behind.
void buildDatabaseFile(const std::string &outputPath, const std::string &initialBytes,
                       const std::function<void(SqliteFile &)> &fill);

std::string readWholeFile(const std::string &path);

// Runs `body` and turns an exception into a message on stderr and exit code 1.
int runTool(const char *name, const std::function<void()> &body);

} // namespace mireva::tools
