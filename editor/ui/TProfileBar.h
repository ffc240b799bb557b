#pragma once
// The profile bar ("ProfileBar"): a caption-less tool window kept on top that holds the profile list
// and the tool scripts in two collapsible panels ("Profile" and "Laguage Scripts"; both may be
// closed). The first panel's title strip moves the window, the grip in its lower right corner sizes
// it, " x " closes it. Its place and its panels are kept in "Pellit.ini".
#include <QWidget>

#include <functional>

class QLabel;
class TPanelColumn;
struct TEditorFolders;

class TProfileBar : public QWidget {
public:
    explicit TProfileBar(const TEditorFolders& folders, QWidget* parent = nullptr);
    ~TProfileBar() override;

    TPanelColumn& Panels() { return *panels_; }
    // Docks the two forms into the panels' inner panels.
    void Dock(QWidget* profileList, QWidget* toolScripts);
    // Restores the place and the panels (at start-up, once the folders are known).
    void LoadLayout();
    // Keeps the place and the panels.
    void SaveLayout() const;
    void SetClosedHandler(std::function<void()> handler) { closed_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const TEditorFolders& folders_;
    TPanelColumn* panels_;
    QLabel* close_;
    QWidget* info_;
    std::function<void()> closed_;
};
