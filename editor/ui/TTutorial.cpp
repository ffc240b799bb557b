/*
 * Shows the editor's tutorial pages in a tool window that stays on top, inside a text browser that
 * never follows links by itself. Every clicked link goes through FollowLink, where BeforeNavigate
 * applies the caption and cancel markers before Navigate loads the page. Local files load in the
 * browser, other addresses go to the desktop's handler, and a missing file gets an inline
 * not-found page. Showing the window always returns to the home page, and Escape anywhere in it
 * closes it.
 */
#include "editor/ui/TTutorial.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kNoChange = "nochange";
constexpr const char* kCaptionMarker = "pellitcmd=";

} // namespace

TTutorial::TTutorial(const std::string& programFolder, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), programFolder_(programFolder) {
    setObjectName("Tutorial");
    setWindowTitle("Tutorial");
    resize(640, 520);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("CppWebBrowser");
    // Links only raise anchorClicked, so each one passes through FollowLink and its markers.
    browser_->setOpenLinks(false);
    // The filter sits on the window, the browser, its viewport and each button, so keys and the
    // context menu reach eventFilter wherever the focus is.
    installEventFilter(this);
    browser_->installEventFilter(this);
    browser_->viewport()->installEventFilter(this);
    connect(browser_, &QTextBrowser::anchorClicked, this, &TTutorial::FollowLink);
    connect(browser_, &QTextBrowser::sourceChanged, this, &TTutorial::TitleChanged);

    auto* top = new QWidget(this);
    top->setObjectName("Pn_Top");
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(2, 2, 2, 2);
    const std::tuple<const char*, const char*, const char*, QStyle::StandardPixmap, void (TTutorial::*)()>
        buttons[] = {
            {"Bt_GoPrev", "Ac_Backward", "Backward", QStyle::SP_ArrowBack, &TTutorial::Ac_BackwardExecute},
            {"Bt_GoNext", "Ac_Forward", "Forward", QStyle::SP_ArrowForward, &TTutorial::Ac_ForwardExecute},
            {"Bt_GoHome", "Ac_GoHome", "Go to main page", QStyle::SP_DirHomeIcon,
             &TTutorial::Ac_GoHomeExecute}};
    for (const auto& [buttonName, actionName, text, glyph, handler] : buttons) {
        auto* action = new QAction(style()->standardIcon(glyph), text, this);
        action->setObjectName(actionName);
        connect(action, &QAction::triggered, this, handler);
        auto* button = new QToolButton(top);
        button->setObjectName(buttonName);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->installEventFilter(this);
        bar->addWidget(button);
    }
    // The back and forward actions are found again by object name. Each stays enabled only while
    // the browser has history in its direction.
    connect(browser_, &QTextBrowser::backwardAvailable, findChild<QAction*>("Ac_Backward"),
            &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, findChild<QAction*>("Ac_Forward"),
            &QAction::setEnabled);
    pageName_ = new QLabel("---------------------", top);
    pageName_->setObjectName("Lb_PageName");
    bar->addWidget(pageName_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(browser_, 1);
}

void TTutorial::Ac_GoHomeExecute() {
    // The home page is appended to the program folder as plain text, so the folder needs its
    // trailing '/'. Going home skips BeforeNavigate.
    Navigate(QUrl::fromLocalFile(QString::fromStdString(programFolder_) + kHomePage));
}

void TTutorial::Ac_BackwardExecute() {
    browser_->backward();
}

void TTutorial::Ac_ForwardExecute() {
    browser_->forward();
}

bool TTutorial::BeforeNavigate(const QString& address) {
    // The two markers act independently. "a.html?nochange&pellitcmd=Step 2" is not followed, yet
    // it still sets the caption to "Step 2", the rest of the address after the marker.
    const bool cancel = address.contains(kNoChange);
    const qsizetype marker = address.indexOf(kCaptionMarker);
    if (marker >= 0) {
        setWindowTitle(address.mid(marker + static_cast<qsizetype>(qstrlen(kCaptionMarker))));
    }
    return cancel;
}

void TTutorial::FollowLink(const QUrl& link) {
    // Relative links are resolved against the page currently shown.
    const QUrl target = browser_->source().resolved(link);
    // The markers are looked for in the address as written, not percent-encoded.
    if (BeforeNavigate(QUrl::fromPercentEncoding(target.toEncoded()))) {
        return;
    }
    Navigate(target);
}

void TTutorial::Navigate(const QUrl& url) {
    // Addresses that are not local files go to the desktop's default handler, and the browser
    // stays on its page.
    if (!url.isLocalFile()) {
        QDesktopServices::openUrl(url);
        return;
    }
    if (!QFileInfo(url.toLocalFile()).isFile()) {
        browser_->setHtml("<html><head><title>Page not found</title></head><body><h2>Page not found</h2>"
                          "<p>The page <b>" +
                          url.toLocalFile().toHtmlEscaped() + "</b> cannot be found.</p></body></html>");
        // The label takes the inline page's title, "Page not found", so it does not keep the
        // previous page's title.
        TitleChanged();
        return;
    }
    browser_->setSource(url);
}

void TTutorial::TitleChanged() {
    pageName_->setText(browser_->documentTitle());
}

void TTutorial::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each showing returns to the home page and drops the page last shown.
    Ac_GoHomeExecute();
}

bool TTutorial::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
        // Any key, and the context menu, clear the caption a link gave.
        setWindowTitle(QString());
        break;
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Escape closes the window on release; its key press has already cleared the caption
            // above.
            close();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
