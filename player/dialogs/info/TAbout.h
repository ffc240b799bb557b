#pragma once
// The about box: borderless in the middle of the screen, with the product's name, version and date
// (written by the main window at start), a link to the maker's web site, a check for a newer version
// and OK (modal result 1).
#include <QDialog>

class IAboutHost;
class QLabel;
class QPushButton;

class TAbout : public QDialog {
public:
    static constexpr const char* kWebSite = "https://www.tovrin.example/";

    explicit TAbout(IAboutHost& host, QWidget* owner = nullptr);

    void SetVersion(const QString& version, const QString& date);
    void Bt_OkClick();
    void Bt_CheckForUpdateClick();
    void Lb_WebSiteClick();

private:
    IAboutHost& host_;
    QLabel* version_;
    QLabel* date_;
};
