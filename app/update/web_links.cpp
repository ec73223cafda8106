#include "update/web_links.h"

#include "accounts/date_text.h"
#include "core/date_text.h"
#include "core/dates.h"
#include "core/ini_file.h"
#include "core/numbers.h"
#include "core/program_folder.h"
#include "program/settings.h"
#include "ui/desktop.h"

namespace mireva {

namespace {

constexpr double kDaysBetweenExitOpenings = 5;

QString configPath()
{
    return programFilePath(QStringLiteral("config.ini"));
}

} // namespace

void OpenHomePage()
{
    openWebAddress(settings().homePageUrl);
}

void RecordHomePageOpened(const QDateTime &now)
{
    writeIniEntry(configPath(), QStringLiteral("信息"), QStringLiteral("d"), DateToText(now));
}

bool HomePageDueAtExit(const QString &lastOpened, const QDateTime &now)
{
    const QDateTime last = textToDateTime(lastOpened);
    if (!last.isValid())
        return true;
    return numberGreater(daysBetween(last, now), kDaysBetweenExitOpenings);
}

void MainWindowDestroyed(const QDateTime &now)
{
    const QString last = readIniEntry(configPath(), QStringLiteral("信息"), QStringLiteral("d"));
    if (!HomePageDueAtExit(last, now))
        return;
    RecordHomePageOpened(now);
    OpenHomePage();
}

} // namespace mireva
