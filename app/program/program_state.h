#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

namespace mireva {

// Written once by a successful login, read by every window afterwards.
struct LoginState {
    QString userGroup;
    QString userName;
    int loggedIn = 0;
    QString accountSetPath; // program folder + file name
    QString accountSetName; // the file name as listed, with ".mdb"
    QDate operationDate;
    qint64 loginCounter = 0;
    qint64 webViewCounter = 0;
};

// The program-wide values beside the login state.
struct ProgramState {
    LoginState login;
    QString stockSourceGrid; // "库存" or "库存明细": the list a stock operation started on
    QString stockEntryMode;  // "添加" or "修改"
    int currentTipNumber = 0;
    QStringList tipStates;
    // Share of the width each of the 7 columns of the stock and lot lists receives.
    std::array<float, 7> stockProportions{};
    std::array<float, 7> lotProportions{};
    QString importFileName;
};

ProgramState &programState();
inline LoginState &loginState()
{
    return programState().login;
}

// Every text empty, every number 0 (start of the program; tests).
void resetProgramState();

} // namespace mireva
