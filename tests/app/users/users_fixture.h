#pragma once

#include "db/connection.h"
#include "temp_program_folder.h"
#include "ui/scripted_dialogs.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

// A program folder with data.mdb made from the shipped schema, the settings read from it, and
// scripted dialogs. Users are added with their password enciphered under the password key.
class UsersTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void addUser(const QString &name, const QString &password, const QString &group,
                 const QString &loginTime);
    // The deciphered passwords of every row of that exact name, in list order.
    QStringList passwordsOf(const QString &name);
    // Every row as "name/group", in list order.
    QStringList users();

    TempProgramFolder folder;
    mireva::db::Connection db;
    mireva::ScriptedDialogs dialogs;
    std::unique_ptr<mireva::ScopedDialogs> scoped;
};
