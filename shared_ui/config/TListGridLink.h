#pragma once
// A one-column list of the dialog as the settings model sees a grid: each row's text is the item's
// text, its number the item's user data.
#include "player/model/settings/IConfigGrid.h"

class QListWidget;

class TListGridLink : public IConfigGrid {
public:
    explicit TListGridLink(QListWidget& list) : list_(list) {}
    std::string Name() const override;
    std::int32_t RowCount() const override;
    void SetRowCount(std::int32_t rows) override;
    std::u16string Cell(std::int32_t row) const override;
    void SetCell(std::int32_t row, const std::u16string& text) override;
    std::int32_t RowNumber(std::int32_t row) const override;
    void SetRowNumber(std::int32_t row, std::int32_t number) override;
    std::int32_t CurrentRow() const override;
    void SetCurrentRow(std::int32_t row) override;

private:
    QListWidget& list_;
};
