#pragma once
// The tutorial window ("Tutorial"): the editor's tutorial, local HTML pages below the program folder
// ("Tutorial/English/Home.html"), in a text browser with back, forward and home buttons and the page
// title above it. Links drive the window: an address holding "nochange" is not followed, and an
// address holding "pellitcmd=" puts the text after that marker into the window's caption.
#include <QWidget>

#include <string>

class QLabel;
class QTextBrowser;
class QUrl;

class TTutorial : public QWidget {
public:
    static constexpr const char* kHomePage = "Tutorial/English/Home.html";

    // `programFolder` ends with '/'.
    explicit TTutorial(const std::string& programFolder, QWidget* parent = nullptr);

    // The browser's navigations; a link goes through BeforeNavigate first.
    void Ac_GoHomeExecute();
    void Ac_BackwardExecute();
    void Ac_ForwardExecute();
    // Applies the two markers to the address; true when the navigation is cancelled.
    bool BeforeNavigate(const QString& address);
    void FollowLink(const QUrl& link);
    QTextBrowser& Browser() const { return *browser_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Navigate(const QUrl& url);
    void TitleChanged();

    std::string programFolder_;
    QTextBrowser* browser_;
    QLabel* pageName_;
};
