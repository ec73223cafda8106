/*
 * Lets the user pick an account set, a user and a date, checks the password and fills the shared
 * LoginState that the rest of the start reads. onCreated() loads the users, the account sets and
 * the counters, and starts a timer whose single tick enables the login button; login() then walks
 * the loaded users. On success it records the login, updates the user database and config.ini, and
 * accepts the dialog. The destructor reports to the host when the window goes away with loggedIn
 * still 0.
 */
#include "startup/login_window.h"

#include "ui_login_window.h"

#include "accounts/account_set_files.h"
#include "accounts/account_set_management.h"
#include "accounts/date_text.h"
#include "core/ini_file.h"
#include "core/program_folder.h"
#include "program/program_state.h"
#include "program/settings.h"
#include "program/version.h"
#include "startup/login_counters.h"
#include "startup/login_host.h"
#include "startup/login_picture.h"
#include "ui/desktop.h"
#include "ui/dialogs.h"
#include "ui/typed_combo_box.h"
#include "users/password_cipher.h"

#include <QKeyEvent>

namespace mireva {

namespace {

QString configPath()
{
    return programFilePath(QStringLiteral("config.ini"));
}

} // namespace

LoginWindow::LoginWindow(LoginHost *host, QWidget *parent)
    : Window(parent), m_ui(std::make_unique<Ui::LoginWindow>()), m_host(host)
{
    m_ui->setupUi(this);
    m_ui->标签5->setText(QStringLiteral("初始密码：") + settings().initialPassword);
    m_ui->编辑框_密码->setText(settings().initialPassword);
    m_ui->日期框_操作日期->setDate(QDate::currentDate());
    m_ui->状态条1->installEventFilter(this);
    m_ui->图片框1->setPixmap(loginPicture(m_ui->图片框1->size()));
    // The user name is compared exactly: what was typed stays as typed, and the list holds the
    // users of the user database only.
    keepTypedText(m_ui->组合框_用户名);

    m_timer.setInterval(2000);
    connect(&m_timer, &QTimer::timeout, this, &LoginWindow::loginTimerTick);
    connect(m_ui->按钮_登录, &QPushButton::clicked, this, &LoginWindow::login);
    connect(m_ui->按钮_退出, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->按钮_增, &QPushButton::clicked, this,
            [this] { NewAccountSet(this, *m_ui->组合框_套账); });
    connect(m_ui->按钮_删, &QPushButton::clicked, this,
            [this] { DeleteAccountSet(this, *m_ui->组合框_套账); });
    connect(m_ui->编辑框_密码, &QLineEdit::returnPressed, this, &LoginWindow::login);
    connect(m_ui->组合框_用户名, qOverload<int>(&QComboBox::activated), this,
            [this] { m_ui->编辑框_密码->setFocus(); });
    // The page counts as used once the user follows one of its links.
    connect(m_ui->超文本浏览框1, &HtmlView::linkClicked, this, &LoginWindow::webViewEvent);
}

// Covers the ways of closing without a login, since loggedIn stays 0 until login() succeeds. The
// host may be null, but one that is given must outlive this window.
LoginWindow::~LoginWindow()
{
    if (loginState().loggedIn == 0 && m_host)
        m_host->destroyHost();
}

void LoginWindow::onCreated()
{
    LoginState &state = loginState();
    // Cleared first, so that a state left from an earlier login cannot pass for this one.
    state.loggedIn = 0;

    m_connection.open(userDatabasePath());
    // The most recent login comes first. The rowid is selected under the name 行号 because login()
    // needs it to address the user's row in its UPDATE.
    m_users = m_connection.query(
        QStringLiteral("SELECT rowid AS 行号, * FROM 用户 ORDER BY 登录时间 DESC, rowid"));
    for (bool more = m_users.first(); more; more = m_users.next())
        m_ui->组合框_用户名->addItem(m_users.text(QStringLiteral("用户名")),
                                     m_users.position() + 1);
    // A combo box selects the first item added to it when it was empty; this takes that selection
    // back.
    m_ui->组合框_用户名->setCurrentIndex(-1);

    refillAccountSetList(*m_ui->组合框_套账);

    const QString remembered =
        readIniEntry(configPath(), QStringLiteral("数据库"), QStringLiteral("文件名"));
    state.loginCounter =
        readCounter(configPath(), kLoginCounterKey.toString(), settings().counterKeyB1);
    state.webViewCounter =
        readCounter(configPath(), kWebViewCounterKey.toString(), settings().counterKeyB2);

    const int match =
        m_ui->组合框_套账->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // When the remembered account set is still listed, only the set is selected and the user stays
    // open. Otherwise, as when the set was deleted, the set stays open and 超级管理员 is preselected if
    // the list has it.
    if (match >= 0 && !remembered.isEmpty()) {
        m_ui->组合框_套账->setCurrentIndex(match);
    } else {
        m_ui->组合框_套账->setCurrentIndex(-1);
        m_ui->组合框_用户名->setFocus();
        const int admin = m_ui->组合框_用户名->findText(QStringLiteral("超级管理员"),
                                                        Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (admin >= 0)
            m_ui->组合框_用户名->setCurrentIndex(admin);
    }
    m_timer.start();
}

void LoginWindow::loginTimerTick()
{
    // Stopping the repeating timer here makes the tick happen once, 2 seconds after onCreated()
    // started it.
    m_timer.stop();
    m_ui->按钮_登录->setEnabled(true);
    m_ui->状态条1->showMessage(QStringLiteral("请登录！"));
    if (loginWebViewVisible(loginState().loginCounter, QDateTime::currentDateTime())) {
        m_ui->超文本浏览框1->setVisible(true);
        m_ui->超文本浏览框1->load(settings().loginPageUrl);
    }
}

void LoginWindow::login()
{
    const QString accountSet = m_ui->组合框_套账->currentText();
    const QString userName = m_ui->组合框_用户名->currentText();
    const QString password = m_ui->编辑框_密码->text();
    if (accountSet.isEmpty()) {
        dialogs().message(this, QStringLiteral("请选择一个套账！"));
        return;
    }
    if (userName.isEmpty()) {
        dialogs().message(this, QStringLiteral("请选择用户名！"));
        return;
    }
    if (password.isEmpty()) {
        dialogs().message(this, QStringLiteral("请输入密码！"));
        return;
    }

    LoginState &state = loginState();
    // Written before the password is checked, so a failed attempt leaves both values behind;
    // loggedIn is what tells a completed login.
    state.accountSetPath = accountSetPath(accountSet);
    state.accountSetName = accountSet;

    // The walk ends at the first user with this exact name: a wrong password returns at once, and
    // falling out of the loop means that no name matched.
    for (bool more = m_users.first(); more; more = m_users.next()) {
        if (m_users.text(QStringLiteral("用户名")) != userName)
            continue;
        const QString stored = m_users.text(QStringLiteral("密码"));
        if (DecryptText(stored, settings().passwordKey) != password) {
            dialogs().message(this, QStringLiteral("密码不对！"));
            return;
        }
        state.userName = userName;
        state.loggedIn = 1;
        state.operationDate = m_ui->日期框_操作日期->date();
        state.userGroup = m_users.text(QStringLiteral("用户组"));
        if (m_host) {
            m_host->setStatusPart(0, QStringLiteral("操作员：") + state.userName +
                                         QStringLiteral("[") + state.userGroup +
                                         QStringLiteral("]"));
            m_host->setStatusPart(1,
                                  QStringLiteral("操作日期：") + DateToText(state.operationDate));
        }
        m_connection.execute(QStringLiteral("UPDATE 用户 SET 登录时间 = ? WHERE rowid = ?"),
                             {QDateTime::currentDateTime(),
                              static_cast<qint64>(m_users.number(QStringLiteral("行号")))});
        // onCreated() reads this name back at the next start to preselect the account set.
        writeIniEntry(configPath(), QStringLiteral("数据库"), QStringLiteral("文件名"),
                      state.accountSetName);
        // The counter in the file moves on only with a completed login; state.loginCounter keeps
        // the value read in onCreated().
        writeCounter(configPath(), kLoginCounterKey.toString(), state.loginCounter + 1,
                     settings().counterKeyB1);
        if (m_host)
            m_host->appendToCaption(QStringLiteral("v") + QLatin1String(kProgramVersion) +
                                    QStringLiteral(" [") + state.accountSetName +
                                    QStringLiteral("]"));
        accept();
        return;
    }
    dialogs().message(this, QStringLiteral("用户名不存在！"));
}

void LoginWindow::webViewEvent()
{
    // The value in the state stays as read: with 5 read, each followed link stores 6, so one
    // opening of the window adds at most 1.
    writeCounter(configPath(), kWebViewCounterKey.toString(), loginState().webViewCounter + 1,
                 settings().counterKeyB2);
}

bool LoginWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui->状态条1 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        openWebAddress(settings().homePageUrl);
    // The press is not swallowed here: the base class decides on every event, this one included.
    return Window::eventFilter(watched, event);
}

} // namespace mireva
