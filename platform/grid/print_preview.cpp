/*
 * A dialog that previews a grid's printed pages and prints them. m_printer holds the paper,
 * orientation and resolution that layOutPages reads to build m_pages, and it hands the view a
 * function that paints from them. The tool bar's actions change the view or the printer; the view
 * answers with currentPageChanged and zoomChanged, from which showPage and showZoom bring the
 * controls up to date. A change to the printer's page needs another layOutPages, while a change of
 * zoom, fit or mode stays within the view.
 */
#include "print_preview.h"

#include "grid.h"
#include "preview_view.h"
#include "ui/busy_cursor.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleValidator>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace mireva {

namespace {

// The tool bar's texts are those of Qt's own preview, in Qt's translation.
QString qtText(const char *text)
{
    // Context and text together are the lookup key, so the strings passed in must match Qt's
    // exactly; without a translation the English text comes back.
    return QCoreApplication::translate("QPrintPreviewDialog", text);
}

// The icon theme's, else Qt's preview icons in Qt's print support resources.
QIcon qtIcon(const char *name)
{
    const QString prefix = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/");
    QIcon icon;
    icon.addFile(prefix + QLatin1String(name) + QStringLiteral("-24.png"), QSize(24, 24));
    icon.addFile(prefix + QLatin1String(name) + QStringLiteral("-32.png"), QSize(32, 32));
    return QIcon::fromTheme(QLatin1String(name), icon);
}

// The group becomes the action's parent and so owns it. Groups are exclusive by default, which
// matters for the checkable actions.
QAction *groupAction(QActionGroup *group, const char *text, const char *icon, const char *name,
                     bool checkable = false)
{
    QAction *action = group->addAction(qtText(text));
    action->setIcon(qtIcon(icon));
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    return action;
}

constexpr double kZoomChoices[] = {12.5, 25, 50, 100, 125, 150, 200, 400, 800};

// A zoom in percent, with or without its "%".
class ZoomValidator : public QDoubleValidator {
public:
    // The range in percent matches the view's zoom limits of 0.01 to 10.
    explicit ZoomValidator(QObject *parent) : QDoubleValidator(1, 1000, 1, parent)
    {
        setNotation(QDoubleValidator::StandardNotation);
    }

    State validate(QString &input, int &pos) const override
    {
        const bool percent = input.endsWith(u'%');
        QString number = percent ? input.chopped(1) : input;
        // The cursor may stand behind the removed sign: "125%" with the cursor at 4 is checked as
        // "125" with it at 3. Both are copies, so the typed text and the cursor stay untouched.
        int numberPos = std::min(pos, int(number.size()));
        return QDoubleValidator::validate(number, numberPos);
    }
};

} // namespace

// Plain pointers that own nothing: the groups belong to the dialog and the actions to their
// groups.
struct PrintPreview::Actions {
    QActionGroup *fitGroup, *navGroup, *orientationGroup, *modeGroup;
    QAction *fitWidth, *fitPage, *zoomIn, *zoomOut, *portrait, *landscape;
    QAction *first, *previous, *next, *last;
    QAction *single, *facing, *overview, *pageSetup, *print;
};

// The order matters. The printer is set up before makeActions asks whether it is valid, the view
// exists before actions are connected to it, and the actions exist before the tool bar takes them.
// The signals are connected once the tool bar's fields exist, because showPage and showZoom write
// to them, and before layOutPages, whose signals fill them for the first time.
PrintPreview::PrintPreview(const Grid &grid, QWidget *parent)
    : QDialog(parent), m_grid(grid), m_needs(grid), m_actions(std::make_unique<Actions>())
{
    applyPrintSetup(grid, m_printer);
    m_view = new PreviewView(this);
    m_view->setObjectName(QStringLiteral("预览页面"));
    makeActions();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeToolBar());
    layout->addWidget(m_view, 1);
    if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 2 / 3);

    connect(m_view, &PreviewView::currentPageChanged, this, &PrintPreview::showPage);
    connect(m_view, &PreviewView::zoomChanged, this, &PrintPreview::showZoom);
    layOutPages();
    m_view->setFocus();
}

PrintPreview::~PrintPreview()
{
    // The view outlives the members that its signals and its painting use.
    m_view->disconnect(this);
    // Comes after the disconnect because setPages emits both signals. It also drops the painting
    // function, which holds a bare pointer into m_pages; the view is a child widget, deleted by
    // the base class after the members are gone.
    m_view->setPages(0, {}, {});
}

int PrintPreview::pageCount() const
{
    return m_view->pageCount();
}

void PrintPreview::makeActions()
{
    Actions &a = *m_actions;
    a.navGroup = new QActionGroup(this);
    a.navGroup->setExclusive(false);
    a.next = groupAction(a.navGroup, "Next page", "go-next", "nextPageAction");
    a.previous = groupAction(a.navGroup, "Previous page", "go-previous", "prevPageAction");
    a.first = groupAction(a.navGroup, "First page", "go-first", "firstPageAction");
    a.last = groupAction(a.navGroup, "Last page", "go-last", "lastPageAction");
    // No check for the ends is needed here or below, as setCurrentPage clamps the number to the
    // pages there are.
    connect(a.next, &QAction::triggered, this,
            [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
    connect(a.previous, &QAction::triggered, this,
            [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
    connect(a.first, &QAction::triggered, this, [this] { m_view->setCurrentPage(1); });
    connect(a.last, &QAction::triggered, this,
            [this] { m_view->setCurrentPage(m_view->pageCount()); });

    a.fitGroup = new QActionGroup(this);
    a.fitWidth = groupAction(a.fitGroup, "Fit width", "zoom-fit-width", "fitWidthAction", true);
    a.fitPage = groupAction(a.fitGroup, "Fit page", "zoom-fit-page", "fitPageAction", true);
    // Optional, so that neither fit is checked while a zoom chosen by hand is in force. It also
    // lets a click uncheck the active fit; setFit then emits zoomChanged, and showZoom checks it
    // again.
    a.fitGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    connect(a.fitWidth, &QAction::triggered, this,
            [this] { m_view->setFit(PreviewView::Fit::Width); });
    connect(a.fitPage, &QAction::triggered, this,
            [this] { m_view->setFit(PreviewView::Fit::Page); });

    auto *zoomGroup = new QActionGroup(this);
    a.zoomIn = groupAction(zoomGroup, "Zoom in", "zoom-in", "zoomInAction");
    a.zoomOut = groupAction(zoomGroup, "Zoom out", "zoom-out", "zoomOutAction");
    zoomGroup->setExclusive(false);
    connect(a.zoomIn, &QAction::triggered, m_view, &PreviewView::zoomIn);
    connect(a.zoomOut, &QAction::triggered, m_view, &PreviewView::zoomOut);

    a.orientationGroup = new QActionGroup(this);
    a.portrait =
        groupAction(a.orientationGroup, "Portrait", "layout-portrait", "portraitAction", true);
    a.landscape =
        groupAction(a.orientationGroup, "Landscape", "layout-landscape", "landscapeAction", true);
    // An exclusive action that is already checked still triggers when clicked; the test spares a
    // long list a new layout for nothing.
    const auto turn = [this](QPageLayout::Orientation orientation) {
        if (m_printer.pageLayout().orientation() == orientation)
            return;
        m_printer.setPageOrientation(orientation);
        layOutPages();
    };
    connect(a.portrait, &QAction::triggered, this, [turn] { turn(QPageLayout::Portrait); });
    connect(a.landscape, &QAction::triggered, this, [turn] { turn(QPageLayout::Landscape); });

    a.modeGroup = new QActionGroup(this);
    a.single =
        groupAction(a.modeGroup, "Show single page", "view-pages-single", "singleModeAction", true);
    a.facing = groupAction(a.modeGroup, "Show facing pages", "view-pages-facing",
                           "facingModeAction", true);
    a.overview = groupAction(a.modeGroup, "Show overview of all pages", "view-pages-overview",
                             "overviewModeAction", true);
    // The page number field and its label are created later, in makeToolBar. That is fine because
    // this runs on a click and reads them through the dialog at that time.
    const auto mode = [this](PreviewView::Mode mode) {
        const bool pages = mode != PreviewView::Mode::Overview;
        m_actions->fitGroup->setEnabled(pages);
        m_actions->navGroup->setEnabled(pages);
        m_pageNumber->setEnabled(pages);
        m_pageTotal->setEnabled(pages);
        // Set before the lines that follow, which read the fit and the mode back from the view: an
        // overview ends fitting, and leaving it with no fit set turns on the page fit.
        m_view->setMode(mode);
        m_actions->fitWidth->setChecked(m_view->fit() == PreviewView::Fit::Width);
        m_actions->fitPage->setChecked(m_view->fit() == PreviewView::Fit::Page);
        showPage(m_view->currentPage());
    };
    connect(a.single, &QAction::triggered, this, [mode] { mode(PreviewView::Mode::Single); });
    connect(a.facing, &QAction::triggered, this, [mode] { mode(PreviewView::Mode::Facing); });
    connect(a.overview, &QAction::triggered, this, [mode] { mode(PreviewView::Mode::Overview); });

    auto *printerGroup = new QActionGroup(this);
    printerGroup->setExclusive(false);
    a.print = groupAction(printerGroup, "Print", "printer", "printAction");
    a.pageSetup = groupAction(printerGroup, "Page setup", "page-setup", "pageSetupAction");
    connect(a.print, &QAction::triggered, this, &PrintPreview::choosePrinterAndPrint);
    connect(a.pageSetup, &QAction::triggered, this, &PrintPreview::setUpPage);
    a.pageSetup->setEnabled(m_printer.isValid());

    // These match the view's initial fit and mode. Checking an action from code emits toggled but
    // not triggered, so nothing is laid out here.
    a.fitPage->setChecked(true);
    a.single->setChecked(true);
}

QToolBar *PrintPreview::makeToolBar()
{
    Actions &a = *m_actions;
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("预览工具栏"));
    bar->addAction(a.fitWidth);
    bar->addAction(a.fitPage);
    bar->addSeparator();

    m_zoom = new QComboBox(bar);
    m_zoom->setObjectName(QStringLiteral("缩放比例"));
    m_zoom->setEditable(true);
    m_zoom->setMinimumContentsLength(7);
    // Zooms typed by hand do not join the list of choices.
    m_zoom->setInsertPolicy(QComboBox::NoInsert);
    for (double percent : kZoomChoices)
        m_zoom->addItem(qtText("%1%").arg(percent));
    m_zoom->lineEdit()->setValidator(new ZoomValidator(m_zoom));
    // A choice from the list is also placed in the line edit, so one slot reads both from there.
    connect(m_zoom->lineEdit(), &QLineEdit::returnPressed, this, &PrintPreview::zoomTyped);
    connect(m_zoom, &QComboBox::textActivated, this, &PrintPreview::zoomTyped);
    bar->addWidget(m_zoom);
    bar->addAction(a.zoomOut);
    bar->addAction(a.zoomIn);
    bar->addSeparator();
    bar->addAction(a.portrait);
    bar->addAction(a.landscape);
    bar->addSeparator();
    bar->addAction(a.first);
    bar->addAction(a.previous);

    auto *pageBox = new QWidget(bar);
    auto *pageLayout = new QHBoxLayout(pageBox);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_pageNumber = new QLineEdit(pageBox);
    m_pageNumber->setObjectName(QStringLiteral("页码"));
    m_pageNumber->setAlignment(Qt::AlignRight);
    m_pageNumber->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pageTotal = new QLabel(pageBox);
    pageLayout->addWidget(m_pageNumber);
    pageLayout->addWidget(m_pageTotal);
    // Return is let through by the validator for numbers from 1 to the page count; text that still
    // is no number is replaced by the current page.
    connect(m_pageNumber, &QLineEdit::returnPressed, this, [this] {
        bool ok = false;
        const int page = m_pageNumber->text().toInt(&ok);
        if (ok)
            m_view->setCurrentPage(page);
        else
            showPage(m_view->currentPage());
    });
    bar->addWidget(pageBox);

    bar->addAction(a.next);
    bar->addAction(a.last);
    bar->addSeparator();
    bar->addAction(a.single);
    bar->addAction(a.facing);
    bar->addAction(a.overview);
    bar->addSeparator();
    bar->addAction(a.pageSetup);
    bar->addAction(a.print);

    // Held down, the zoom buttons repeat.
    for (QAction *zoom : {a.zoomIn, a.zoomOut}) {
        // The bar creates the button when the action is added, so this has to follow the addAction
        // calls. At 200 ms a step, a button held for a second zooms by about five steps, roughly
        // 1.6 times.
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(zoom))) {
            button->setAutoRepeat(true);
            button->setAutoRepeatInterval(200);
            button->setAutoRepeatDelay(200);
        }
    }
    return bar;
}

// Rebuilds the pages from the printer's present layout and resolution, and must run after any
// change to these. The view keeps its current page as far as the new count allows.
void PrintPreview::layOutPages()
{
    const double dpi = m_printer.resolution();
    const QPageLayout layout = m_printer.pageLayout();
    const QRect printable = layout.paintRectPixels(int(dpi));
    {
        // Fitting a long list to the page width measures its texts.
        const BusyCursor busy(BusyCursor::Now);
        // This deletes the former pages while the view's painting function still points at them,
        // so nothing may paint before setPages below replaces that function.
        m_pages = std::make_unique<GridPages>(m_grid, QSizeF(printable.size()), dpi, &m_needs);
    }
    const GridPages *pages = m_pages.get();
    // Pages are painted in points, as the view gives them, on the printer's page.
    m_view->setPages(pages->count(), layout.fullRect(QPageLayout::Point).size(),
                     [pages, printable, dpi](QPainter &painter, int index) {
                         // Turns points into printer pixels, the unit in which the pages are laid
                         // out: at 1200 dpi the factor is 0.06, so 1200 pixels cover 72 points, an
                         // inch. The pages start at the printable area's corner, as the origin is
                         // the paper's.
                         painter.scale(72.0 / dpi, 72.0 / dpi);
                         pages->paint(painter, QPointF(printable.topLeft()), index);
                     });

    const int count = m_view->pageCount();
    m_pageTotal->setText(QStringLiteral("/ %1").arg(count));
    // Room for as many digits as the count has, measured with a wide one: 1200 pages reserve the
    // width of "8888".
    const int digits =
        fontMetrics().horizontalAdvance(QString(QString::number(count).size(), u'8'));
    m_pageNumber->setFixedWidth(m_pageNumber->minimumSizeHint().width() + digits);
    // Without pages the range is 1 to 1, not an inverted one.
    m_pageNumber->setValidator(new QIntValidator(1, std::max(1, count), m_pageNumber));
    // Read back from the printer's layout, so the checks are right after the page setup dialog as
    // well as after a click.
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    m_actions->portrait->setChecked(portrait);
    m_actions->landscape->setChecked(!portrait);
    showPage(m_view->currentPage());
}

// The page counts from 1. With no pages the view reports page 1 of 0, which disables all four
// actions, as an overview does.
void PrintPreview::showPage(int page)
{
    const int count = m_view->pageCount();
    const bool paging = m_view->mode() != PreviewView::Mode::Overview;
    m_actions->next->setEnabled(paging && page < count);
    m_actions->last->setEnabled(paging && page < count);
    m_actions->previous->setEnabled(paging && page > 1);
    m_actions->first->setEnabled(paging && page > 1);
    m_pageNumber->setText(QString::number(page));
}

void PrintPreview::showZoom(double zoom)
{
    // Writes to the line edit without choosing a list entry, so zoomTyped is not called in return.
    // A zoom of 1.256 shows as "125.6%".
    m_zoom->lineEdit()->setText(QString::asprintf("%.1f%%", zoom * 100));
    m_actions->fitWidth->setChecked(m_view->fit() == PreviewView::Fit::Width);
    m_actions->fitPage->setChecked(m_view->fit() == PreviewView::Fit::Page);
}

void PrintPreview::zoomTyped()
{
    QString text = m_zoom->lineEdit()->text();
    bool ok = false;
    // The text is a copy, so removing the sign leaves the field alone. "125%" gives 125 and a zoom
    // of 1.25; unreadable text is replaced by the zoom in force.
    const double percent = text.remove(u'%').toDouble(&ok);
    if (ok)
        m_view->setZoom(std::clamp(percent, 1.0, 1000.0) / 100);
    else
        showZoom(m_view->zoom());
}

int PrintPreview::print()
{
    const BusyCursor busy(BusyCursor::Now);
    // Uses the printer as the dialogs left it, and the same m_needs that the preview's layout was
    // given.
    return printGridWithProgress(m_grid, m_printer, this, kPrintProgressDelayMs, &m_needs);
}

void PrintPreview::choosePrinterAndPrint()
{
    // The dialog works on m_printer itself, so the choices made in it reach print without being
    // copied. Cancelling leaves the preview open; after printing, accept closes it.
    QPrintDialog dialog(&m_printer, this);
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    print();
    accept();
}

void PrintPreview::setUpPage()
{
    QPageSetupDialog dialog(&m_printer, this);
    // The dialog has written paper, margins and orientation into m_printer, and the pages on show
    // still follow the old ones until they are laid out again.
    if (dialog.exec() == QDialog::Accepted)
        layOutPages();
}

} // namespace mireva
