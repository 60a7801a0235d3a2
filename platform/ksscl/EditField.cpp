// Edit fields over QPlainTextEdit. The widget hands every change of the
// text to the field, which enforces the limit and the code page, keeps the
// password text and tells the director.
#include "platform/ksscl/EditField.h"

#include "platform/ksscl/Application.h"
#include "platform/ksscl/Clipboard.h"
#include "platform/ksscl/Constants.h"
#include "platform/ksscl/Director.h"
#include "platform/ksscl/Loop.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Gives a Qt text widget the behaviour of an edit control with CR LF text, a length limit and a
// hidden password. Typing, pasting, erasing and ReplaceSelection meet in InsertTyped, which
// changes the widget or, for a password, secret_. TextEdited then marks the change and tells the
// director; Enter or the leaving focus reports it as committed. The field counts a line break as
// two characters and the widget as one, so positions pass through ToWidget and FromWidget. While
// settingText_ is set, changes to the widget do not count as edits.
const QChar kBullet(0x2022);

// Line breaks of a text as the field keeps them: CR LF in a multi-line
// field, a blank in a single-line one.
cString Normalised(const cString& text, bool multiLine)
{
    std::string out;
    const std::string& in = text.Bytes();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r' || in[i] == '\n') {
            // A lone CR, a lone LF and a CR LF are each one break: "a\rb\r\nc" becomes
            // "a\r\nb\r\nc" in a multi-line field and "a b c" in a single-line one.
            if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n')
                ++i;
            out += multiLine ? "\r\n" : " ";
        } else {
            out += in[i];
        }
    }
    return cString(out);
}

// Expects text that went through Normalised, since only CR LF pairs are turned into the single \n
// that ends a block in the widget.
QString ForWidget(const cString& text)
{
    QString s = qt::ToQString(text);
    s.replace("\r\n", "\n");
    return s;
}

}  // namespace

// The widget behind a field. It takes over the keys that change text or use the clipboard and
// leaves caret movement and selection to Qt; focus, mouse and paint events go to Qt first and then
// to the field.
class FieldEditWidget : public QPlainTextEdit {
public:
    explicit FieldEditWidget(cEditField* field) : field_(field)
    {
        // With Qt's undo, tab input and context menu off, the text is changed through the field's
        // own methods. The margin of 2 holds until SetFormattingRect sets it to 0.
        setUndoRedoEnabled(false);
        setTabChangesFocus(true);
        setContextMenuPolicy(Qt::NoContextMenu);
        document()->setDocumentMargin(2);
    }

    void SetMargins(int left, int top, int right, int bottom) { setViewportMargins(left, top, right, bottom); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        loops::Guarded([&] { Key(*event); });
    }
    // Text that Qt inserts by itself, such as a drop, comes through here, so the limit and the
    // password text hold for it too. The beep means that there was no room at all; text that fits
    // in part is cut without one.
    void insertFromMimeData(const QMimeData* source) override
    {
        loops::Guarded([&] {
            if (source->hasText() && !field_->InsertTyped(qt::FromQString(source->text())))
                MessageBeep();
        });
    }
    void focusInEvent(QFocusEvent* event) override
    {
        // Changes made by the program before the focus came must not be reported as a commit when
        // it leaves.
        field_->changedSinceFocus_ = false;
        QPlainTextEdit::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        loops::Guarded([this] { field_->FocusLeft(); });
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QPlainTextEdit::mousePressEvent(event);
        // Qt has already moved the caret and the selection when the field hears of the press, so
        // the field can read their new state.
        Mouse(*event, &cEditField::MousePressed);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QPlainTextEdit::mouseReleaseEvent(event);
        Mouse(*event, &cEditField::MouseReleased);
    }
    // The field's own paint covers its margins; the viewport paints the
    // text inside them. What the field draws over itself is drawn over the
    // viewport too, in the field's coordinates: a viewport that runs past
    // the field's bottom (a field free to grow) would hide it otherwise.
    bool event(QEvent* event) override
    {
        const bool handled = QPlainTextEdit::event(event);
        if (event->type() == QEvent::Paint)
            DrawOver(this, {0, 0});
        return handled;
    }
    void paintEvent(QPaintEvent* event) override
    {
        QPlainTextEdit::paintEvent(event);
        // The base has finished with its own painter here, and the field's drawing lands on top of
        // the text.
        DrawOver(viewport(), viewport()->pos());
    }
    void showEvent(QShowEvent* event) override
    {
        QPlainTextEdit::showEvent(event);
        ApplyColors();
    }

public:
    // The colours of an enabled field; the disabled look stays the style's,
    // so that a field shown while disabled looks enabled once it is enabled.
    void ApplyColors()
    {
        loops::Guarded([this] {
            QPalette p = palette();
            // The present colours go in as defaults, so an EditColors that leaves an argument
            // alone keeps that colour.
            cColor text(qt::ColorRefOf(p.color(QPalette::Active, QPalette::Text)));
            cColor background(qt::ColorRefOf(p.color(QPalette::Active, QPalette::Base)));
            field_->EditColors(text, background);
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                p.setColor(group, QPalette::Text, qt::ToQColor(text));
                p.setColor(group, QPalette::Base, qt::ToQColor(background));
            }
            setPalette(p);
        });
    }

private:
    void DrawOver(QWidget* surface, QPoint at)
    {
        loops::Guarded([&] {
            QPainter painter(surface);
            // Moves the origin from the surface to the field: with the viewport at (4, 2), a point
            // the field draws at (10, 10) lands at (6, 8) of the viewport.
            painter.translate(-at);
            cPort port(painter, nullptr);
            field_->DrawOver(port);
        });
    }
    void Mouse(const QMouseEvent& event, void (cEditField::*notice)(cPoint, uint16_t))
    {
        // Qt gives the position in the viewport, while the field's notices use the field's own
        // coordinates.
        const QPoint at = viewport()->mapToParent(event.position().toPoint());
        // On release Qt no longer lists the released button, so letting go of the left button
        // arrives without kMouseButtonHeld.
        uint16_t flags = event.buttons() & Qt::LeftButton ? kMouseButtonHeld : 0;
        if (rect().contains(at))
            flags |= kMouseInside;
        loops::Guarded([&] { (field_->*notice)({at.x(), at.y()}, flags); });
    }

    void Key(QKeyEvent& event)
    {
        const bool control = event.modifiers() & Qt::ControlModifier;
        const bool shift = event.modifiers() & Qt::ShiftModifier;
        const int key = event.key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // In a multi-line field Ctrl+Enter breaks the line even without ES_WANTRETURN; plain
            // Enter then commits, as it does in a single-line field.
            if (field_->multiLine_ && (field_->GetStyle() & ES_WANTRETURN || control)) {
                field_->TypeCharacter('\r');
                return;
            }
            field_->EnterPressed();
            event.ignore();  // the dialog's default action
            return;
        }
        // The clipboard keys come before the read-only branch so that copying works in a read-only
        // field; Cut and Paste test readOnly_ themselves.
        if ((control && key == Qt::Key_C) || (control && key == Qt::Key_Insert))
            return field_->Copy();
        if ((control && key == Qt::Key_X) || (shift && key == Qt::Key_Delete))
            return field_->Cut();
        if ((control && key == Qt::Key_V) || (shift && key == Qt::Key_Insert))
            return field_->Paste();
        if (control && (key == Qt::Key_Z || key == Qt::Key_Y))
            return;  // the program keeps the undo
        // The widget is read-only as well, so Qt uses these keys for moving and selecting but
        // inserts nothing.
        if (field_->readOnly_) {
            QPlainTextEdit::keyPressEvent(&event);
            return;
        }
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
            return field_->Erase(key == Qt::Key_Backspace);
        const QString text = event.text();
        if (!text.isEmpty() && text[0].isPrint() && !control) {
            // A character that the code page cannot hold is refused before the conversion, which
            // could not keep it.
            if (!qt::IsEncodable(text)) {
                MessageBeep();
                return;
            }
            Type(qt::FromQString(text));
            return;
        }
        QPlainTextEdit::keyPressEvent(&event);
    }

    // Stops at the first character refused, so a full field beeps once and not for each character
    // left.
    void Type(const cString& text)
    {
        for (int32_t i = 0; i < text.Length(); ++i)
            if (!field_->TypeCharacter(uint8_t(text.CharAt(i))))
                return;
    }

    cEditField* field_;
};

cEditField::cEditField(cView* enclosure, const cTemplateItem& item) : cControl(enclosure, item)
{
    Build();
    // Must follow Build: SetText needs the widget, and also multiLine_ and passwordChar_ to choose
    // how the text is kept.
    SetText(GetInitialText().Text());
}

cEditField::cEditField(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style, int32_t limit)
    : cControl(enclosure, frame, id), limit_(limit > 0 ? limit : kDefaultLimit)
{
    // Build reads the style back through GetStyle, so it has to be set first.
    SetStyle(style);
    Build();
}

void cEditField::Build()
{
    const uint32_t style = GetStyle();
    multiLine_ = style & ES_MULTILINE;
    readOnly_ = style & ES_READONLY;
    // Only whether passwordChar_ is zero matters to the display; ShowText draws bullets for any
    // other value.
    if (style & ES_PASSWORD)
        passwordChar_ = '*';
    auto* edit = new FieldEditWidget(this);
    edit->setReadOnly(readOnly_);
    edit->setFrameShape(style & WS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
    // Lines wrap only in a multi-line field without ES_AUTOHSCROLL; any other field keeps long
    // lines whole.
    const bool wrap = multiLine_ && !(style & ES_AUTOHSCROLL);
    edit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(multiLine_ && (style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(multiLine_ && (style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(style & ES_CENTER ? Qt::AlignHCenter : style & ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
    edit->document()->setDefaultTextOption(option);
    // SetText and ShowText also make the widget emit textChanged; the flag keeps text set by the
    // field itself from being reported as the user's edit.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] {
        if (!settingText_)
            loops::Guarded([this] { TextEdited(); });
    });
    QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, edit, [this] {
        // Mode 1 means that the caret moved while a mouse button was down, 0 that a key or the
        // program moved it. This notice is not held back by settingText_.
        const uint16_t mode = QApplication::mouseButtons() != Qt::NoButton ? 1 : 0;
        loops::Guarded([this, mode] { CaretMoved(CaretPoint(), mode); });
    });
    AttachWidget(edit);
}

// Takes one character as if typed: backspace erases, CR breaks the line in a multi-line field and
// is refused without a beep in a single-line one. The answer is false when nothing was taken,
// which stops the widget's Type loop.
bool cEditField::TypeCharacter(uint8_t character)
{
    if (character == '\b') {
        Erase(true);
        return true;
    }
    cString typed;
    if (character == '\r') {
        if (!multiLine_)
            return false;
        typed = "\r\n";
    } else {
        typed.Append(char(character));
        // With both style bits set, upper case wins.
        if (GetStyle() & ES_UPPERCASE)
            typed.ToUpper();
        else if (GetStyle() & ES_LOWERCASE)
            typed.ToLower();
    }
    if (InsertTyped(typed))
        return true;
    MessageBeep();
    return false;
}

// Deletes by widening an empty selection over one character and then replacing it with nothing, so
// passwords and plain text share the path. An existing selection is removed as it is.
void cEditField::Erase(bool backward)
{
    int32_t start = 0, end = 0;
    GetSel(start, end);
    if (start == end) {
        const int32_t length = GetTextLength();
        // Nothing lies before the start or after the end of the text, so the key does nothing
        // there.
        if (backward ? start == 0 : start >= length)
            return;
        // A CR LF goes as one.
        cString all;
        GetText(all);
        // In "ab\r\ncd" a backspace at 4 finds CR LF at 2 and 3 and removes both; taking only the
        // LF would leave half a line break.
        const bool pair = backward ? start >= 2 && all.CharAt(start - 2) == '\r' && all.CharAt(start - 1) == '\n'
                                   : all.CharAt(start) == '\r' && all.CharAt(start + 1) == '\n';
        const int32_t span = pair ? 2 : 1;
        if (backward)
            start -= span;
        else
            end += span;
        SetSel(start, end);
    }
    InsertTyped(cString());
}

void cEditField::RefreshColors()
{
    static_cast<FieldEditWidget*>(GetWidget())->ApplyColors();
}

cEditField::~cEditField()
{
    // No caret notice may reach the field while it is being taken apart.
    QObject::disconnect(GetWidget(), nullptr, GetWidget(), nullptr);
}

void cEditField::GetText(cString& text) const
{
    // The widget holds only bullets for a password, so the real text has to come from secret_.
    if (passwordChar_) {
        text = secret_;
        return;
    }
    QString s = static_cast<QPlainTextEdit*>(GetWidget())->toPlainText();
    if (multiLine_)
        s.replace("\n", "\r\n");
    text = qt::FromQString(s);
}

// Replaces the whole text without telling the director and without applying limit_, which binds
// insertions only. The field counts as unmodified afterwards.
void cEditField::SetText(const char* text)
{
    const cString value = Normalised(cString(text), multiLine_);
    if (passwordChar_) {
        secret_ = value;
        ShowText();
    } else {
        settingText_ = true;
        static_cast<QPlainTextEdit*>(GetWidget())->setPlainText(ForWidget(value));
        settingText_ = false;
    }
    modified_ = false;
}

// Shows one bullet for each character of secret_. Since setPlainText resets the caret, a caller
// that cares about it must set it again, as InsertTyped does.
void cEditField::ShowText()
{
    auto* edit = static_cast<QPlainTextEdit*>(GetWidget());
    settingText_ = true;
    edit->setPlainText(QString(int(secret_.Length()), kBullet));
    settingText_ = false;
}

int32_t cEditField::GetTextLength() const
{
    cString text;
    GetText(text);
    return text.Length();
}

// Walks the blocks, where own is the field position at which the current block starts. In
// "ab\r\ncd" the second block starts at 4 for the field and at 3 in the widget, so 4 gives 3.
// Position 3, between CR and LF, gives 2, the end of the first line; a position past the text
// gives its end.
int32_t cEditField::ToWidget(int32_t position) const
{
    if (!multiLine_)
        return position;
    const QTextDocument* document = static_cast<QPlainTextEdit*>(GetWidget())->document();
    int32_t own = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int32_t length = block.length() - 1;
        if (position <= own + length)
            return block.position() + (position - own);
        own += length + 2;
        if (position < own)
            return block.position() + length;  // inside a CR LF
    }
    return document->characterCount() - 1;
}

int32_t cEditField::FromWidget(int32_t position) const
{
    if (!multiLine_)
        return position;
    const QTextDocument* document = static_cast<QPlainTextEdit*>(GetWidget())->document();
    // Each earlier block adds one character, the CR that the widget does not store: widget
    // position 3 in the second block becomes 4.
    return position + document->findBlock(position).blockNumber();
}

void cEditField::GetSel(int32_t& start, int32_t& end) const
{
    const QTextCursor cursor = static_cast<QPlainTextEdit*>(GetWidget())->textCursor();
    start = FromWidget(cursor.selectionStart());
    end = FromWidget(cursor.selectionEnd());
}

void cEditField::SetSel(int32_t start, int32_t end)
{
    const int32_t length = GetTextLength();
    // A negative or too large position means the end of the text, so SetSel(0, -1) selects
    // everything and SetSel(-1, -1) puts the caret at the end.
    const auto clamp = [length](int32_t p) { return p < 0 || p > length ? length : p; };
    auto* edit = static_cast<QPlainTextEdit*>(GetWidget());
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(ToWidget(clamp(start)));
    cursor.setPosition(ToWidget(clamp(end)), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

void cEditField::ReplaceSelection(const char* text)
{
    InsertTyped(cString(text));
}

// Replaces the selection with the text, or inserts at the caret when nothing is selected. Text too
// long for the limit is cut to fit; false comes back only when there is no room at all, and then
// nothing changes. Empty text always passes, so deleting works in a full field. The method does
// not look at readOnly_.
bool cEditField::InsertTyped(const cString& text)
{
    int32_t start = 0, end = 0;
    GetSel(start, end);
    cString insert = Normalised(text, multiLine_);
    // The selection is about to go, so its characters count as free: with a limit of 10, 8
    // characters and 3 of them selected, room is 10 - (8 - 3) = 5.
    const int32_t room = limit_ - (GetTextLength() - (end - start));
    if (insert.Length() > std::max(room, 0)) {
        if (room <= 0 && !insert.IsEmpty())
            return false;
        insert = insert.SubString(0, room);
        // With room for 3, "ab\r\ncd" is cut to "ab\r" and then to "ab".
        if (multiLine_ && insert.Length() > 0 && insert.CharAt(insert.Length() - 1) == '\r')
            insert.Delete(insert.Length() - 1);  // no half line break
    }
    auto* edit = static_cast<QPlainTextEdit*>(GetWidget());
    if (passwordChar_) {
        secret_.Delete(start, end - start).Insert(start, insert.Text());
        ShowText();
        // ShowText has replaced the widget's text, so the caret is put back behind the inserted
        // characters.
        SetSel(start + insert.Length(), start + insert.Length());
        // ShowText ran under settingText_, so the textChanged handler stayed silent and the edit
        // has to be reported here. The plain path below needs no such call, because insertText
        // sets off the handler.
        TextEdited();
        return true;
    }
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(ToWidget(start));
    cursor.setPosition(ToWidget(end), QTextCursor::KeepAnchor);
    cursor.insertText(ForWidget(insert));
    edit->setTextCursor(cursor);
    return true;
}

// Zero or less restores the default. Text already longer than the new limit stays; it can be
// shortened but not added to.
void cEditField::LimitText(int32_t limit)
{
    limit_ = limit > 0 ? limit : kDefaultLimit;
}

void cEditField::SetPasswordChar(char character)
{
    // Going from one nonzero character to another changes nothing, since the display is bullets
    // either way.
    if ((character != 0) == (passwordChar_ != 0))
        return;
    cString text;
    // The text must be read before passwordChar_ changes, because GetText chooses its source by
    // it: bullets would be taken for the text, or an empty secret_.
    GetText(text);
    passwordChar_ = character;
    secret_ = character ? text : cString();
    if (!character) {
        settingText_ = true;
        static_cast<QPlainTextEdit*>(GetWidget())->setPlainText(ForWidget(text));
        settingText_ = false;
    } else {
        ShowText();
    }
}

void cEditField::SetReadOnly(bool readOnly)
{
    // Both copies are needed: readOnly_ guards the field's own commands, the widget's flag the
    // keys left to Qt.
    readOnly_ = readOnly;
    static_cast<QPlainTextEdit*>(GetWidget())->setReadOnly(readOnly);
}

int32_t cEditField::LineCount() const
{
    const QTextDocument* document = static_cast<QPlainTextEdit*>(GetWidget())->document();
    int32_t lines = 0;
    // Counts lines as wrapped on screen; a block not yet laid out has none and counts as one. A
    // paragraph wrapped over three lines and a short one after it make 4.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    return lines;
}

int32_t cEditField::LineFromChar(int32_t position) const
{
    auto* edit = static_cast<QPlainTextEdit*>(GetWidget());
    const int32_t at = position < 0 ? edit->textCursor().position() : ToWidget(position);
    int32_t line = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        const int32_t lines = std::max(1, block.layout() ? block.layout()->lineCount() : 1);
        if (at < block.position() + block.length()) {
            const QTextLine inner = block.layout() ? block.layout()->lineForTextPosition(at - block.position())
                                                   : QTextLine();
            return line + (inner.isValid() ? inner.lineNumber() : 0);
        }
        line += lines;
    }
    return std::max(0, line - 1);
}

// The reverse of LineFromChar: the field position where a line starts, with wrapped lines counted
// singly. A negative line means the caret's, and a line past the last gives -1.
int32_t cEditField::LineIndex(int32_t line) const
{
    auto* edit = static_cast<QPlainTextEdit*>(GetWidget());
    if (line < 0)
        line = LineFromChar(-1);
    int32_t first = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        const int32_t lines = std::max(1, block.layout() ? block.layout()->lineCount() : 1);
        if (line < first + lines) {
            const QTextLine inner = block.layout() && block.layout()->lineCount() > 0
                                        ? block.layout()->lineAt(line - first)
                                        : QTextLine();
            return FromWidget(block.position() + (inner.isValid() ? inner.textStart() : 0));
        }
        first += lines;
    }
    return -1;
}

void cEditField::SetFormattingRect(const cRect& rect, bool redraw)
{
    auto* edit = static_cast<FieldEditWidget*>(GetWidget());
    formatting_ = rect;
    const cRect bounds = GetBounds();
    edit->setUpdatesEnabled(redraw);
    // Without the document's own margin the text starts at the edge of the rectangle.
    edit->document()->setDocumentMargin(0);
    // Margins are distances from the edges: bounds of 0, 0, 100, 20 and a rectangle of 4, 2, 96,
    // 18 give 4, 2, 4, 2.
    edit->SetMargins(rect.left, rect.top, bounds.right - rect.right, bounds.bottom - rect.bottom);
    edit->setUpdatesEnabled(true);
}

cRect cEditField::GetFormattingRect() const
{
    // Until a rectangle that is not empty has been set, the viewport's present place in the field
    // is the answer.
    if (!formatting_.IsEmpty())
        return formatting_;
    const QRect viewport = static_cast<QPlainTextEdit*>(GetWidget())->viewport()->geometry();
    return qt::FromQRect(viewport);
}

cPoint cEditField::CaretPoint() const
{
    auto* edit = static_cast<QPlainTextEdit*>(GetWidget());
    const QPoint p = edit->viewport()->mapToParent(edit->cursorRect().topLeft());
    return {p.x(), p.y()};
}

// Takes a point in the field's coordinates, as CaretPoint gives them, and answers with the nearest
// text position counted the field's way.
int32_t cEditField::CharFromPoint(cPoint point) const
{
    auto* edit = static_cast<QPlainTextEdit*>(GetWidget());
    const QPoint inViewport = edit->viewport()->mapFromParent(QPoint(point.x, point.y));
    return FromWidget(edit->cursorForPosition(inViewport).position());
}

void cEditField::Copy()
{
    int32_t start = 0, end = 0;
    GetSel(start, end);
    // Password text never goes to the clipboard, and without a selection the clipboard keeps what
    // it has.
    if (passwordChar_ || start == end)
        return;
    cString text;
    GetText(text);
    cClipboard().PutText(text.SubString(start, end - start).Text());
}

void cEditField::Cut()
{
    if (passwordChar_ || readOnly_)
        return;
    // The qualified calls go to this class's own versions, so an override of Copy or Clear takes
    // no part in a cut.
    cEditField::Copy();
    cEditField::Clear();
}

void cEditField::Paste()
{
    if (readOnly_)
        return;
    const cClipboard clipboard;
    // InsertTyped refuses only when there is no room at all, so a paste cut to the limit makes no
    // sound.
    if (clipboard.HasText() && !InsertTyped(clipboard.GetText()))
        MessageBeep();
}

void cEditField::Clear()
{
    if (!readOnly_)
        InsertTyped(cString());
}

void cEditField::EditColors(cColor&, cColor&) {}

// Runs after each edit but not after SetText. The flags are set before the director is told, so it
// already sees the field as modified.
void cEditField::TextEdited()
{
    modified_ = true;
    changedSinceFocus_ = true;
    if (cDirector* director = GetDirector())
        director->OnTextChanged(this);
    ReportChange();
}

void cEditField::FocusLeft()
{
    if (!changedSinceFocus_)
        return;
    // Cleared before the call, so that a focus change caused by the director's answer does not
    // report the same edit twice.
    changedSinceFocus_ = false;
    if (cDirector* director = GetDirector())
        director->OnFieldCommitted(GetCommand(), this);
}

void cEditField::EnterPressed()
{
    // Enter commits even without a change; clearing the flag keeps the focus from reporting the
    // same text again when it leaves.
    changedSinceFocus_ = false;
    if (cDirector* director = GetDirector())
        director->OnFieldCommitted(GetCommand(), this);
}
