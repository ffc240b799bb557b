/*
 * Renders the XML graph-build log as coloured, indented text. RefreshGraphLog clears the editor,
 * parses the document and, if the root is GRAPHLOG, walks its children depth first through
 * AddGraphLogNodes. That walk writes one line per element that carries a Text attribute. The
 * current colour is kept in colour_ between elements, so any element other than INFO, SUCCESS or
 * FAILURE takes the colour of the element before it in document order, across nesting levels too.
 */
#include "shared_ui/config/TConfigGraphLogPage.h"

#include "foundation/TXml.h"
#include "platform/text/CaseFold.h"
#include "player/model/settings/XmlAttributeText.h"

#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

bool NameIs(const TXmlNode& node, const char16_t* name) {
    // Names are compared without regard to case, and a node with no name never matches.
    return node.Name && plat::text::EqualsNoCase(node.Name.get(), name);
}

} // namespace

TConfigGraphLogPage::TConfigGraphLogPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Pg_GraphLog"));
    log_ = new QTextEdit(this);
    log_->setObjectName(QStringLiteral("Me_GraphLog"));
    log_->setReadOnly(true);
    log_->setLineWrapMode(QTextEdit::NoWrap);
    auto* column = new QVBoxLayout(this);
    column->addWidget(log_);
}

void TConfigGraphLogPage::RefreshGraphLog(const std::u16string& log) {
    log_->clear();
    // An element of another name keeps the colour before it: at the start, the text's own.
    colour_ = log_->palette().color(QPalette::Text);
    TXml document;
    // Empty input, a parse failure, a missing root or a root of another name leaves the cleared
    // editor empty.
    if (log.empty() || !document.Parse(log) || document.Head == nullptr ||
        !NameIs(*document.Head, u"GRAPHLOG")) {
        return;
    }
    QTextCursor cursor(log_->document());
    AddGraphLogNodes(*document.Head, 0, cursor);
}

void TConfigGraphLogPage::AddGraphLogNodes(TXmlNode& node, int depth, QTextCursor& cursor) {
    for (TXmlNode* child = node.Children.Head; child != nullptr; child = child->Next) {
        if (NameIs(*child, u"INFO")) {
            colour_ = QColor(Qt::blue);
        } else if (NameIs(*child, u"SUCCESS")) {
            colour_ = QColor(0x00, 0x80, 0x00);
        } else if (NameIs(*child, u"FAILURE")) {
            colour_ = QColor(Qt::red);
        }
        QTextCharFormat format;
        format.setForeground(colour_);
        format.setFontWeight(depth == 0 ? QFont::Bold : QFont::Normal);
        if (const auto text = XmlAttributeText(*child, u"Text")) {
            // Indentation is five spaces per level, so depth 2 gives 10 spaces. The text is cut to
            // kMaxTextUnits UTF-16 units.
            const QString line = QString(5 * depth, QLatin1Char(' ')) +
                                 QString::fromStdU16String(text->substr(0, kMaxTextUnits));
            cursor.insertText(line, format);
            cursor.insertBlock();
        }
        // Recursion stops before depth kShownLevels. With 10 levels, depths 0 to 9 are shown, and
        // children of depth-9 elements are skipped.
        if (depth + 1 < kShownLevels) {
            AddGraphLogNodes(*child, depth + 1, cursor);
        }
        // Each top-level element ends with an extra empty block, placed after all its nested
        // lines.
        if (depth == 0) {
            cursor.insertBlock();
        }
    }
}
