/*
 * Builds the styles manager's widgets in code and moves one style record back and forth between
 * them and the language's style list. Execute is the entry point: it loads the record into the
 * fields, fills the tree from the cursor's language and selects the style's node, and runs the
 * form modally only when asked and not yet visible. Once ready_ is set, user edits only mark the
 * form pending and show Apply; Bt_ApplyClick then writes the fields back into the record. Changing
 * the tree node first offers to apply any pending edits. Mouse presses on the font labels and
 * colour frames, and key presses on the tree, arrive through eventFilter and lead to the choosers,
 * the clipboard, the script parser or the style flows.
 */
#include "editor/ui/TStylesProp.h"

#include "editor/IEditorDialogs.h"
#include "editor/StyleClipboard.h"
#include "editor/TShared.h"
#include "editor/ui/TQtFormatDialogs.h"
#include "editor/ui/TStyleFlows.h"
#include "platform/text/CaseFold.h"
#include "shared_ui/config/IConfigChoosers.h"
#include "subtitles/model/StyleRecordFields.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/translator/TTranslator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdlib>

// Lets a TProfileCursor be held in a QVariant, since each tree node keeps its cursor under
// Qt::UserRole.
Q_DECLARE_METATYPE(TProfileCursor)

namespace {

// Upper bounds of the spin boxes, each starting at 0; a loaded value above its bound is clamped by
// QSpinBox.
constexpr int kMaxMargin = 2000;
constexpr int kMaxOutline = 9;
constexpr int kMaxShadow = 4;
// Object names of the colour frames and their labels, in the order primary, secondary, tertiary,
// back: the same order as shapeColours_ and the record's colour fields.
constexpr std::array<const char*, 4> kShapeNames = {"Sh_PriCol", "Sh_SecCol", "Sh_TriCol", "Sh_BackCol"};
constexpr std::array<const char*, 4> kLabelNames = {"Lb_PriCol", "Lb_SecCol", "Lb_TerCol", "Lb_BacCol"};
// Alignment bits: the horizontal group in the low two, the vertical in 4 and 8.
constexpr int32_t kHorizontalBits = 3;
constexpr int32_t kVerticalBits = 12;
constexpr int32_t kTop = 4;
constexpr int32_t kMiddle = 8;

// Red comes from the low byte, green from the next and blue from the third; any top byte is
// dropped. For example 0x00FF8000 gives red 0, green 128, blue 255.
QColor ToQColor(uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// The inverse of ToQColor; the top byte of the result is always zero.
uint32_t FromQColor(const QColor& colour) {
    return static_cast<uint32_t>(colour.red()) | (static_cast<uint32_t>(colour.green()) << 8) |
           (static_cast<uint32_t>(colour.blue()) << 16);
}

QString Text(std::u16string_view text) {
    return QString::fromStdU16String(std::u16string(text));
}

// Keeps only the low 16 bits, read as unsigned, so -1 becomes 65535, which the spin box then
// clamps to its maximum.
int Low16(int32_t value) {
    return static_cast<int>(static_cast<uint16_t>(value));
}

} // namespace

// The owned format dialogs are made in the initialiser, so formatDialogs_ points at them until
// SetFormatDialogs supplies others.
TStylesProp::TStylesProp(TShared& shared, IEditorDialogs& dialogs, IConfigChoosers& choosers, QWidget* parent)
    : QDialog(parent), shared_(shared), dialogs_(dialogs), choosers_(choosers),
      ownFormatDialogs_(std::make_unique<TQtFormatDialogs>(this)), formatDialogs_(ownFormatDialogs_.get()) {
    shared_.SetWaitInfo(u"Styles Properties");
    setObjectName("StylesProp");
    setWindowTitle("Style Properties");
    setWindowFlag(Qt::Tool);
    strings_.Add("Ask_ApplyChanges", u"Do you want to apply the modifications ?");
    BuildForm();
}

TStylesProp::~TStylesProp() = default;

// Passing null goes back to the dialogs this form owns, so formatDialogs_ is never null.
void TStylesProp::SetFormatDialogs(IFormatDialogs* dialogs) {
    formatDialogs_ = dialogs != nullptr ? dialogs : ownFormatDialogs_.get();
}

// The tree takes one part of the width and the fields column two parts; selecting a tree node
// drives switching between styles.
void TStylesProp::BuildForm() {
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("Tr_Styles");
    tree_->setHeaderHidden(true);
    tree_->setItemsExpandable(false);
    tree_->setRootIsDecorated(false);
    tree_->setStyleSheet("QTreeWidget { background: rgb(214, 223, 247); color: rgb(0, 0, 255); }"
                         "QTreeWidget::item:selected { color: black; background: rgb(173, 173, 209); }");
    // Key presses on the tree reach eventFilter, which turns Delete, Insert and the Ctrl shortcuts
    // into style actions.
    tree_->installEventFilter(this);
    connect(tree_, &QTreeWidget::currentItemChanged, this, &TStylesProp::CurrentNodeChanged);

    name_ = new QLineEdit(this);
    name_->setObjectName("Ed_StyleName");
    name_->setMaxLength(static_cast<int>(kStyleNameUnits) - 1);
    connect(name_, &QLineEdit::textChanged, this, &TStylesProp::StyleNameChanged);
    wordWrap_ = new QCheckBox("Intelligent word wrapping", this);
    wordWrap_->setObjectName("Ch_IntelWW");
    // Though hidden, the box is still loaded by LoadFields and written by Apply.
    wordWrap_->hide();
    // SetApplied ignores this while ready_ is false, so loading a style into the fields never
    // marks the form pending; only user changes do.
    connect(wordWrap_, &QCheckBox::toggled, this, [this] { SetApplied(false); });

    auto* fields = new QVBoxLayout;
    fields->addWidget(name_);
    fields->addWidget(BuildFontRow());
    fields->addWidget(BuildColours());
    fields->addWidget(BuildMarginsAndBorder());
    fields->addWidget(BuildAlignment());
    fields->addWidget(wordWrap_);
    fields->addStretch(1);
    fields->addWidget(BuildButtons());
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addLayout(fields, 2);
}

// Like the number edits below, each toggle marks the form pending on a change, subject to the
// ready_ check in SetApplied.
QToolButton* TStylesProp::NewToggle(const char* name, const QString& text) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setCheckable(true);
    connect(button, &QToolButton::toggled, this, [this] { SetApplied(false); });
    return button;
}

QSpinBox* TStylesProp::NewNumberEdit(const char* name, int maximum) {
    auto* edit = new QSpinBox(this);
    edit->setObjectName(name);
    edit->setRange(0, maximum);
    connect(edit, &QSpinBox::valueChanged, this, [this] { SetApplied(false); });
    return edit;
}

QWidget* TStylesProp::BuildFontRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    fontFace_ = new QLabel("Arial", row);
    fontFace_->setObjectName("Lb_FontFace");
    fontSize_ = new QLabel("12", row);
    fontSize_->setObjectName("Lb_FontSize");
    // The style's character set (Encoding), chosen with the font.
    fontCharset_ = new QLabel(TQtFormatDialogs::CharsetName(0), row);
    fontCharset_->setObjectName("Lb_FontCharset");
    // A mouse press on any of the three labels opens the font chooser through eventFilter.
    for (QLabel* label : {fontFace_, fontSize_, fontCharset_}) {
        label->setCursor(Qt::PointingHandCursor);
        label->setFrameShape(QFrame::StyledPanel);
        label->installEventFilter(this);
    }
    bold_ = NewToggle("Bt_Bold", "B");
    italic_ = NewToggle("Bt_Italic", "I");
    underline_ = NewToggle("Bt_Underline", "U");
    strikeOut_ = NewToggle("Bt_StrikeOut", "S");
    layout->addWidget(fontFace_, 1);
    layout->addWidget(fontSize_);
    layout->addWidget(fontCharset_);
    for (QToolButton* toggle : {bold_, italic_, underline_, strikeOut_}) {
        layout->addWidget(toggle);
    }
    return row;
}

QWidget* TStylesProp::BuildColours() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    const std::array<QString, 4> texts = {"Primary color", "Secondary color", "Tertiary color ",
                                          "Back color"};
    // Two colours per grid row: each frame sits in column 0 or 2 with its label to its right. For
    // example at = 3 gives row 1, frame column 2, label column 3.
    for (std::size_t at = 0; at < shapes_.size(); ++at) {
        colourLabels_[at] = new QLabel(texts[at], box);
        colourLabels_[at]->setObjectName(kLabelNames[at]);
        shapes_[at] = new QFrame(box);
        shapes_[at]->setObjectName(kShapeNames[at]);
        shapes_[at]->setFixedSize(40, 18);
        shapes_[at]->setFrameShape(QFrame::Box);
        shapes_[at]->setAutoFillBackground(true);
        // Tags 1 to 4 choose the colour field.
        for (QWidget* widget : std::initializer_list<QWidget*>{colourLabels_[at], shapes_[at]}) {
            // Tags start at 1 so that 0, the value of a missing property, means the widget is not
            // a colour widget.
            widget->setProperty("Tag", static_cast<int>(at) + 1);
            widget->setCursor(Qt::PointingHandCursor);
            widget->installEventFilter(this);
        }
        const int row = static_cast<int>(at) / 2;
        const int column = (static_cast<int>(at) % 2) * 2;
        grid->addWidget(shapes_[at], row, column);
        grid->addWidget(colourLabels_[at], row, column + 1);
    }
    return box;
}

QWidget* TStylesProp::BuildMarginsAndBorder() {
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    marginL_ = NewNumberEdit("Ed_LeftMargin", kMaxMargin);
    marginR_ = NewNumberEdit("Ed_RightMargin", kMaxMargin);
    marginV_ = NewNumberEdit("Ed_VertMargin", kMaxMargin);
    outline_ = NewNumberEdit("Ed_Outline", kMaxOutline);
    shadow_ = NewNumberEdit("Ed_Shadow", kMaxShadow);
    borderStyle_ = new QComboBox(box);
    borderStyle_->setObjectName("Co_BorderStyle");
    borderStyle_->addItems({"None", "Outline & Shadow", "Opaque box"});
    connect(borderStyle_, &QComboBox::currentIndexChanged, this, [this] { SetApplied(false); });
    // Two entries per grid row, each a label then its edit. For example entry 3, "Border style",
    // goes to grid row 1 with its label in column 2 and its edit in column 3.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Left margin", marginL_},      {"Right margin", marginR_}, {"Vertical margin", marginV_},
        {"Border style", borderStyle_}, {"Outline", outline_},      {"Shadow", shadow_}};
    int row = 0;
    for (const auto& [text, edit] : rows) {
        grid->addWidget(new QLabel(text, box), row / 2, (row % 2) * 2);
        grid->addWidget(edit, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    return box;
}

QWidget* TStylesProp::BuildAlignment() {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    horizontal_ = new QButtonGroup(this);
    vertical_ = new QButtonGroup(this);
    // The button ids are the alignment values themselves, so AlignmentOfButtons simply adds the
    // checked ids of the two groups. Subtitle has id 0, which leaves the vertical bits clear.
    const std::tuple<const char*, const char*, QButtonGroup*, int> buttons[] = {
        {"Bt_Left", "Align Left", horizontal_, 1},   {"Bt_Center", "Center", horizontal_, 2},
        {"Bt_Right", "Align Right", horizontal_, 3}, {"Bt_Top", "Toptitle", vertical_, kTop},
        {"Bt_Mid", "Midtitle", vertical_, kMiddle},  {"Bt_Sub", "Subtitle", vertical_, 0}};
    for (const auto& [name, text, group, value] : buttons) {
        auto* button = new QToolButton(box);
        button->setObjectName(name);
        button->setText(text);
        button->setCheckable(true);
        group->addButton(button, value);
        // Reacting to clicked rather than toggled means LoadAlignment's setChecked calls never
        // mark the form pending.
        connect(button, &QToolButton::clicked, this, [this] { SetApplied(false); });
        layout->addWidget(button);
    }
    return box;
}

QWidget* TStylesProp::BuildButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* add = new QToolButton(row);
    add->setObjectName("Bt_New");
    add->setToolTip("Add a new Style");
    add->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    auto* remove = new QToolButton(row);
    remove->setObjectName("Bt_Delete");
    remove->setToolTip("Remove a style");
    remove->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    apply_ = new QPushButton("&Apply", row);
    apply_->setObjectName("Bt_Apply");
    ok_ = new QPushButton("&Ok", row);
    ok_->setObjectName("Bt_Ok");
    ok_->setDefault(true);
    cancel_ = new QPushButton("&Cancel", row);
    cancel_->setObjectName("Bt_Cancel");
    connect(add, &QToolButton::clicked, this, &TStylesProp::Bt_NewClick);
    connect(remove, &QToolButton::clicked, this, &TStylesProp::Bt_DeleteClick);
    connect(apply_, &QPushButton::clicked, this, &TStylesProp::Bt_ApplyClick);
    // Ok applies the shown fields before closing, so pending edits are kept; Cancel writes
    // nothing.
    connect(ok_, &QPushButton::clicked, this, [this] {
        Bt_ApplyClick();
        done(kAccepted);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { done(kNotAccepted); });
    layout->addWidget(add);
    layout->addWidget(remove);
    layout->addStretch(1);
    for (QPushButton* button : {apply_, ok_, cancel_}) {
        layout->addWidget(button);
    }
    return row;
}

int TStylesProp::Execute(const TProfileCursor& cursor, bool show) {
    // Without a style nothing is loaded and the form keeps its current contents.
    TStyles* style = cursor.Style.Get();
    if (style == nullptr) {
        return kNotAccepted;
    }
    // ready_ stays false during loading so the change signals the fields emit are ignored.
    // replacing_ stops the node selection below from re-entering CurrentNodeChanged.
    ready_ = false;
    cursor_ = cursor;
    style_ = cursor.Style;
    LoadFields(style->Record);
    FillTree();
    if (QTreeWidgetItem* node = FindNode(nullptr, cursor_, TProfileCursor::kStyle)) {
        replacing_ = true;
        tree_->setCurrentItem(node);
        replacing_ = false;
    }
    ready_ = true;
    // Only an outer call with show set opens the form. Calls with show false, from a node switch
    // or a paste, reload it in place and answer kNotAccepted. wrote_ is reset only when a modal
    // session starts.
    if (!isVisible() && show) {
        wrote_ = false;
        return exec();
    }
    return kNotAccepted;
}

void TStylesProp::LoadFields(const TSubtitleStyleRecord& style) {
    name_->setText(Text(GetStyleName(style)));
    fontFace_->setText(Text(std::u16string_view(style.fontName)));
    fontSize_->setText(QString::number(style.fontSize));
    // Only the low byte of encoding names the character set.
    fontCharset_->setText(TQtFormatDialogs::CharsetName(style.encoding & 0xFF));
    const std::array<uint32_t, 4> colours = {style.primaryColour, style.secondaryColour, style.tertiaryColour,
                                             style.backColour};
    for (std::size_t at = 0; at < colours.size(); ++at) {
        SetShapeColour(static_cast<int>(at), StyleClipboard::ShownColour(colours[at]));
    }
    bold_->setChecked(style.bold != 0);
    italic_->setChecked(style.italic != 0);
    underline_->setChecked(style.underline != 0);
    strikeOut_->setChecked(style.strikeout != 0);
    marginL_->setValue(Low16(style.marginL));
    marginR_->setValue(Low16(style.marginR));
    marginV_->setValue(Low16(style.marginV));
    outline_->setValue(Low16(style.outline));
    shadow_->setValue(Low16(style.shadow));
    LoadAlignment(style.alignment);
    // A negative border style shows as its absolute value; for example -1 selects "Outline &
    // Shadow".
    borderStyle_->setCurrentIndex(std::abs(style.borderStyle));
    wordWrap_->setChecked(style.wordWrap != 0);
}

void TStylesProp::LoadAlignment(int32_t alignment) {
    // A horizontal value of 0 leaves that group as it was.
    if (QAbstractButton* button = horizontal_->button(alignment & kHorizontalBits)) {
        button->setChecked(true);
    }
    const int32_t vertical = alignment & kVerticalBits;
    // Vertical bits other than 4 or 8 (0, or 12 with both set) select Subtitle (id 0), so the
    // vertical group always ends with a checked button.
    vertical_->button(vertical == kTop || vertical == kMiddle ? vertical : 0)->setChecked(true);
}

// shapeColours_ holds the value that ChooseColour starts from and Apply writes; the frame's
// palette only displays it.
void TStylesProp::SetShapeColour(int index, uint32_t colour) {
    const auto at = static_cast<std::size_t>(index);
    shapeColours_[at] = colour;
    QPalette palette = shapes_[at]->palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    shapes_[at]->setPalette(palette);
}

// A null node, or one without data, yields an empty cursor.
TProfileCursor TStylesProp::NodeCursor(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, Qt::UserRole).value<TProfileCursor>() : TProfileCursor{};
}

// The root is made only when the tree is empty, as after ClearTree; later calls reuse it, so its
// language stays the one from the cursor at that time. Style nodes are added or renamed in list
// order.
void TStylesProp::FillTree() {
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    if (root == nullptr) {
        TProfileCursor rootCursor = cursor_;
        rootCursor.ItemKind = kStylesRoot;
        rootCursor.Style = {};
        root = new QTreeWidgetItem(tree_, QStringList("Styles"));
        root->setData(0, Qt::UserRole, QVariant::fromValue(rootCursor));
        root->setForeground(0, QColor(39, 152, 149));
    }
    TLanguage* language = NodeCursor(root).Language.Get();
    if (language == nullptr) {
        return;
    }
    // Silences any currentItemChanged fired while nodes are added.
    replacing_ = true;
    for (TStyles* style = language->Styles.Head; style != nullptr; style = style->Next) {
        AddStyleNode(root, style);
    }
    replacing_ = false;
    root->setExpanded(true);
}

// A node whose cursor equals the new one is reused: its children are dropped and its text is
// refreshed. Calling FillTree again therefore does not duplicate styles.
void TStylesProp::AddStyleNode(QTreeWidgetItem* root, TStyles* style) {
    TProfileCursor data = NodeCursor(root);
    data.Style = TItemRef<TStyles>::Of(style);
    data.ItemKind = TProfileCursor::kStyle;
    const QString name = Text(GetStyleName(style->Record));
    if (QTreeWidgetItem* node = FindNode(root, data, kSameData)) {
        qDeleteAll(node->takeChildren());
        node->setText(0, name);
        return;
    }
    auto* node = new QTreeWidgetItem(root, QStringList(name));
    node->setData(0, Qt::UserRole, QVariant::fromValue(data));
}

// Walks the items in iterator order, starting at start or at the root. Mode TProfileCursor::kStyle
// matches any style node with the same style reference, whatever the rest of its cursor; any other
// mode needs the whole cursor to be equal. Returns the first match, or null.
QTreeWidgetItem* TStylesProp::FindNode(QTreeWidgetItem* start, const TProfileCursor& cursor, int mode) const {
    QTreeWidgetItemIterator it(start != nullptr ? start : tree_->topLevelItem(0));
    for (; *it != nullptr; ++it) {
        const TProfileCursor data = NodeCursor(*it);
        const bool found = mode == TProfileCursor::kStyle
                               ? data.ItemKind == TProfileCursor::kStyle && data.Style == cursor.Style
                               : data == cursor;
        if (found) {
            return *it;
        }
    }
    return nullptr;
}

// replacing_ keeps the clearing from reaching CurrentNodeChanged.
void TStylesProp::ClearTree() {
    replacing_ = true;
    tree_->clear();
    replacing_ = false;
}

TProfileCursor TStylesProp::SelectedCursor() const {
    return NodeCursor(tree_->currentItem());
}

// Ignored while the tree is being filled or reselected. A refused change puts the previous node
// back with the tree's signals blocked, so this handler does not run again for it.
void TStylesProp::CurrentNodeChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (replacing_ || current == nullptr) {
        return;
    }
    if (!AllowNodeChange(current)) {
        const QSignalBlocker block(tree_);
        tree_->setCurrentItem(previous);
        return;
    }
    const TProfileCursor data = NodeCursor(current);
    // style_ is set once an Execute has loaded a style; the node's style then replaces the
    // cursor's and the form reloads in place.
    if (ready_ && style_ && data.Style) {
        TProfileCursor cursor = cursor_;
        cursor.Style = data.Style;
        Execute(cursor, false);
    }
}

// Nodes without data pass. The root (kStylesRoot) is refused, so selecting it keeps the previous
// style shown. With pending edits the user is asked first: yes applies them to the style still
// shown, before the switch; any other answer drops the pending state, and the Execute that follows
// reloads the fields from the record.
bool TStylesProp::AllowNodeChange(const QTreeWidgetItem* node) {
    if (!node->data(0, Qt::UserRole).isValid()) {
        return true;
    }
    if (NodeCursor(node).ItemKind != TProfileCursor::kStyle) {
        return false;
    }
    if (pending_) {
        if (dialogs_.Ask(strings_.GetText("Ask_ApplyChanges"), u"", u"") == IEditorDialogs::kYes) {
            Bt_ApplyClick();
        } else {
            SetApplied(true);
        }
    }
    return true;
}

// Ignored until Execute has finished loading. Apply is visible only while changes are waiting.
void TStylesProp::SetApplied(bool applied) {
    if (!ready_) {
        return;
    }
    pending_ = !applied;
    apply_->setVisible(pending_);
}

// Null when style_ holds no style; callers edit the record in place through this pointer.
TSubtitleStyleRecord* TStylesProp::ShownStyle() const {
    TStyles* style = style_.Get();
    return style != nullptr ? &style->Record : nullptr;
}

// Disables Ok and Apply when the typed name belongs to another style of the language, as FindStyle
// finds it. A change of case in the style's own name passes, for example "Default" to "DEFAULT". A
// name that clashes returns before SetApplied, leaving the pending state unchanged. An empty name
// marks the form pending but disables both buttons.
void TStylesProp::StyleNameChanged() {
    const std::u16string name = name_->text().toStdU16String();
    TLanguage* language = cursor_.Language.Get();
    const TSubtitleStyleRecord* style = ShownStyle();
    if (!name.empty() && language != nullptr && style != nullptr &&
        !plat::text::EqualsNoCase(name, GetStyleName(*style)) && language->FindStyle(name) != nullptr) {
        ok_->setEnabled(false);
        apply_->setEnabled(false);
        return;
    }
    SetApplied(false);
    ok_->setEnabled(!name.empty());
    apply_->setEnabled(ok_->isEnabled());
}

// The chooser starts from the labels and toggles, but takes the character set from the record
// rather than from the label. Underline and strike-out are not passed to it and stay as they are.
void TStylesProp::ChooseFont() {
    TSubtitleStyleRecord* style = ShownStyle();
    if (style == nullptr) {
        return;
    }
    TRichText::TFont font;
    font.Face = fontFace_->text();
    font.Size = fontSize_->text().toInt();
    font.Charset = style->encoding & 0xFF;
    font.Bold = bold_->isChecked();
    font.Italic = italic_->isChecked();
    if (!formatDialogs_->ChooseFont(font)) {
        return;
    }
    fontFace_->setText(font.Face);
    fontSize_->setText(QString::number(font.Size));
    // The character set is the style's at once, without waiting for Apply.
    style->encoding = font.Charset;
    wrote_ = true;
    fontCharset_->setText(TQtFormatDialogs::CharsetName(font.Charset));
    bold_->setChecked(font.Bold);
    italic_->setChecked(font.Italic);
    SetApplied(false);
}

// Tag 1 to 4 selects shapeColours_[tag - 1]; any other tag is ignored. A cancelled chooser,
// returning an empty optional, changes nothing.
void TStylesProp::ChooseColour(int tag) {
    if (ShownStyle() == nullptr || tag < 1 || tag > static_cast<int>(shapes_.size())) {
        return;
    }
    const std::optional<QColor> chosen =
        choosers_.ChooseColour(ToQColor(shapeColours_[static_cast<std::size_t>(tag - 1)]));
    if (chosen) {
        SetShapeColour(tag - 1, FromQColor(*chosen));
        SetApplied(false);
    }
}

// checkedId is -1 when a group has no checked button; it is counted as 0 here. For example Align
// Right (3) and Midtitle (8) give 11.
int32_t TStylesProp::AlignmentOfButtons() const {
    return std::max(0, horizontal_->checkedId()) + std::max(0, vertical_->checkedId());
}

// Writes the fields into the shown record in place. encoding is not written here, because
// ChooseFont writes it when a font is chosen.
void TStylesProp::Bt_ApplyClick() {
    TSubtitleStyleRecord* style = ShownStyle();
    if (style == nullptr) {
        return;
    }
    SetStyleName(*style, name_->text().toStdU16String());
    const std::u16string face = fontFace_->text().toStdU16String();
    // The name is zero-filled first and at most kStyleFontNameUnits - 1 units are copied, so a
    // longer face is cut short and the last unit always stays zero.
    const std::size_t faceUnits = std::min(face.size(), static_cast<std::size_t>(kStyleFontNameUnits) - 1);
    std::fill(std::begin(style->fontName), std::end(style->fontName), u'\0');
    std::copy_n(face.data(), faceUnits, style->fontName);
    style->fontSize = fontSize_->text().toInt();
    style->bold = bold_->isChecked() ? 1 : 0;
    style->italic = italic_->isChecked() ? 1 : 0;
    style->underline = underline_->isChecked() ? 1 : 0;
    style->strikeout = strikeOut_->isChecked() ? 1 : 0;
    style->marginL = marginL_->value();
    style->marginR = marginR_->value();
    style->marginV = marginV_->value();
    style->alignment = AlignmentOfButtons();
    // The form shows colours without their alpha: the stored alpha stays.
    uint32_t* colours[] = {&style->primaryColour, &style->secondaryColour, &style->tertiaryColour,
                           &style->backColour};
    for (std::size_t at = 0; at < shapeColours_.size(); ++at) {
        *colours[at] = StyleClipboard::StoredColour(shapeColours_[at], *colours[at]);
    }
    style->borderStyle = borderStyle_->currentIndex();
    style->shadow = shadow_->value();
    style->outline = outline_->value();
    style->wordWrap = wordWrap_->isChecked() ? 1 : 0;
    wrote_ = true;
    apply_->hide();
    // Renames the current node to match the new name, so the tree follows without being refilled.
    if (QTreeWidgetItem* node = tree_->currentItem()) {
        node->setText(0, name_->text());
    }
    SetApplied(true);
}

// Without flows (see SetFlows), New and Delete do nothing. New passes cursor_, so the new style
// goes into the shown style's language.
void TStylesProp::Bt_NewClick() {
    if (flows_ != nullptr) {
        flows_->NewStyle(&cursor_);
    }
}

void TStylesProp::Bt_DeleteClick() {
    if (flows_ != nullptr) {
        flows_->DeleteStyle(nullptr);
    }
}

// Copies the selected node's style. With the root or nothing selected, the style is null. Answers
// the text's length in UTF-16 units.
int TStylesProp::CopyStyle() {
    const TStyles* style = SelectedCursor().Style.Get();
    const std::u16string text = StyleClipboard::Text(style != nullptr ? &style->Record : nullptr);
    QGuiApplication::clipboard()->setText(Text(text));
    return static_cast<int>(text.size());
}

// The header check runs on the raw clipboard text. The parser receives the text with U+FEFF
// prefixed, as UTF-16 units in host byte order. Parsed styles are added to the selected node's
// language, the form reloads for cursor_, and the shared state is told that the selected item
// changed. With no language, no header, a failed parse or no styles, nothing changes. The answer
// is 1 in every case.
int TStylesProp::PasteStyles() {
    const QString text = QGuiApplication::clipboard()->text();
    const std::u16string units = u'\uFEFF' + text.toStdU16String();
    const TProfileCursor selected = SelectedCursor();
    TLanguage* language = selected.Language.Get();
    if (language == nullptr || !StyleClipboard::HasStylesHeader(text.toStdU16String())) {
        return 1;
    }
    TScriptControl script;
    const std::string_view bytes(reinterpret_cast<const char*>(units.data()),
                                 units.size() * sizeof(char16_t));
    if (script.Parse(bytes, 0) && script.Styles.Head != nullptr) {
        language->AddStyles(script.Styles);
        Execute(cursor_, false);
        shared_.ItemModified(&selected, false);
    }
    return 1;
}

void TStylesProp::Translate(TTranslator& translator) {
    translator.TranslateForm(this);
    translator.TranslateStrings(&strings_);
}

// The fields were just loaded, so SetApplied(true) clears the pending state and hides Apply.
void TStylesProp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    name_->setFocus();
    SetApplied(true);
}

// Clearing the tree makes the next Execute rebuild the root for its own cursor's language.
// QDialog::Rejected, as from Escape or closing the window, is reported as kNotAccepted, the same
// as Cancel.
void TStylesProp::done(int result) {
    ClearTree();
    SetApplied(true);
    QDialog::done(result == QDialog::Rejected ? kNotAccepted : result);
}

// Mouse presses on the font labels open ChooseFont. Presses on widgets with a positive Tag, the
// colour frames and their labels, open ChooseColour. Both are consumed. Other events go to
// QDialog.
bool TStylesProp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == fontFace_ || watched == fontSize_ || watched == fontCharset_) {
            ChooseFont();
            return true;
        }
        if (const int tag = watched->property("Tag").toInt(); tag > 0) {
            ChooseColour(tag);
            return true;
        }
    }
    // Tree keys: Delete deletes; Ctrl+X copies the style first, then deletes; Insert adds a style;
    // Ctrl+C copies; Ctrl+V pastes. Each of these is consumed.
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool control = (key->modifiers() & Qt::ControlModifier) != 0;
        if (key->key() == Qt::Key_Delete || (control && key->key() == Qt::Key_X)) {
            if (control) {
                CopyStyle();
            }
            Bt_DeleteClick();
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            Bt_NewClick();
            return true;
        }
        if (control && key->key() == Qt::Key_C) {
            CopyStyle();
            return true;
        }
        if (control && key->key() == Qt::Key_V) {
            PasteStyles();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
