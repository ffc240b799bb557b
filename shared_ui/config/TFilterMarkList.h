#pragma once
// A filter list of the graph pages ("Ch_DVD_FiltersList", "Ch_Media_FiltersList"): one row per filter
// description with an Add box and a Block box (a patch has only the first). A click in a box toggles
// its mark, a double click or the space bar cycles the marks, and the Delete key asks for the row's
// description file to be deleted.
#include <QListWidget>

class TFilterMarkList : public QListWidget {
    Q_OBJECT
public:
    // Left edges of the two boxes and of the name, in pixels from the row's left.
    static constexpr int kAddBox = 2;
    static constexpr int kBlockBox = 17;
    static constexpr int kBoxSize = 11;
    static constexpr int kTextIndent = 30;

    explicit TFilterMarkList(const QString& name, QWidget* parent = nullptr);

Q_SIGNALS:
    void deleteRequested(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChangeMarks(QListWidgetItem* item, std::int32_t (*change)(std::int32_t));
};
