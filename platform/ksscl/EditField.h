// Edit fields: one class for single-line, multi-line and password fields,
// with the line metrics the program's field editors read.
//
// Text is Windows-1252; positions count its characters, a line break of a
// multi-line field as the two characters CR LF. Characters the code page
// lacks are refused as they are typed or pasted. A single-line field keeps
// one line: Enter goes to the dialog and pasted line breaks become blanks.
// A password field shows a bullet per character and keeps the text itself.
// The field keeps no undo of its own (the program has its own).
//
// The director hears OnTextChanged after every change of the text, and
// OnFieldCommitted when the focus leaves a field changed since it came, or
// Enter is pressed in it. The field itself hears OnCaretMoved after every
// move of its caret, MousePressed and MouseReleased after it handled a
// button, and may draw over what it painted (DrawOver).
//
// Characters reach the field through HandleChar before it types them
// itself; a derived field that takes a character over types it with
// TypeCharacter, as the field would have.
#pragma once

#include "platform/ksscl/Color.h"
#include "platform/ksscl/Control.h"

#include <cstdint>

class cPort;

class cEditField : public cControl {
public:
    static constexpr int32_t kDefaultLimit = 0x7FFD;  // 32765

    cEditField(cView* enclosure, const cTemplateItem& item);
    // `style` takes the ES_ bits.
    cEditField(cView* enclosure, const cRect& frame, uint16_t id, uint32_t style, int32_t limit = kDefaultLimit);
    ~cEditField() override;

    KS_CLASS_IDENTITY(cEditField, cControl)

    void GetText(cString& text) const override;
    void SetText(const char* text) override;
    using cView::SetText;
    int32_t GetTextLength() const;
    bool IsMultiLine() const { return multiLine_; }

    // Selection, from `start` up to (not including) `end`; -1 for the end
    // of the text.
    void GetSel(int32_t& start, int32_t& end) const;
    void SetSel(int32_t start, int32_t end);
    virtual void ReplaceSelection(const char* text);
    // At most `limit` characters (0: the default limit).
    void LimitText(int32_t limit);
    int32_t GetLimit() const { return limit_; }
    bool GetModify() const { return modified_; }
    void SetModify(bool modified) { modified_ = modified; }
    // 0 shows the text itself.
    void SetPasswordChar(char character);
    bool IsPassword() const { return passwordChar_ != 0; }
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }

    // Line metrics over the lines as shown (wrapped lines count).
    int32_t LineCount() const;
    // The line of the position (-1: the caret's).
    int32_t LineFromChar(int32_t position) const;
    // The position where the line starts (-1: the caret's line); -1 past
    // the last line.
    int32_t LineIndex(int32_t line) const;
    // The area the text is laid out in, in the field's coordinates.
    void SetFormattingRect(const cRect& rect, bool redraw);
    cRect GetFormattingRect() const;
    cPoint CaretPoint() const;
    // The position of the character boundary nearest the point (the
    // field's coordinates), where a click puts the caret.
    int32_t CharFromPoint(cPoint point) const;

    // The clipboard operations; the field's own shortcuts (Ctrl+X, C, V,
    // Shift+Del, Shift+Ins, Ctrl+Ins) call them too.
    virtual void Cut();
    virtual void Copy();
    virtual void Paste();
    virtual void Clear();
    // Types the character as a key press would: a printable one replaces the
    // selection, Backspace (8) erases the selection or the character before
    // the caret, CR breaks the line of a multi-line field. False, after the
    // bell, when the field refused it.
    bool TypeCharacter(uint8_t character);
    // Asks EditColors again and shows the field in its answer.
    void RefreshColors();

    // Check on accept (option bit 0 of SetCheckOnAccept): the dialog asks
    // Validate before it closes with an accepting command.
    void SetCheckOnAccept(bool check) { checkOnAccept_ = check; }
    bool ChecksOnAccept() const { return checkOnAccept_; }
    // Nonzero when the text may be accepted.
    virtual uint16_t Validate() { return 1; }
    // The colours the field is drawn in; the base leaves them as they are.
    virtual void EditColors(cColor& text, cColor& background);
    // The caret moved to the point (the field's coordinates, as CaretPoint);
    // mode 1 while a mouse button is held, else 0. The base does nothing.
    virtual void OnCaretMoved(cPoint, uint16_t) {}
    // The framework's notice of every caret move; the base passes it to
    // OnCaretMoved.
    virtual void CaretMoved(cPoint point, uint16_t mode) { OnCaretMoved(point, mode); }
    // A mouse button went down or up at the point (the field's coordinates)
    // and the field has handled it; the flags are the panes' mouse flags.
    virtual void MousePressed(cPoint, uint16_t) {}
    virtual void MouseReleased(cPoint, uint16_t) {}
    // Draws over the field once it painted itself, margins included (a
    // border, say); the base draws nothing.
    virtual void DrawOver(cPort&) {}
    uint16_t CanLoseFocus() override { return 1; }

private:
    friend class FieldEditWidget;
    void Build();
    void TextEdited();
    void FocusLeft();
    void EnterPressed();
    // Inserts text at the selection as typing or pasting would: cut to the
    // limit, refused when it cannot be encoded.
    bool InsertTyped(const cString& text);
    // Erases the selection, else the character (a CR LF as one) before or
    // after the caret.
    void Erase(bool backward);
    int32_t ToWidget(int32_t position) const;
    int32_t FromWidget(int32_t position) const;
    // Shows a password field's bullets.
    void ShowText();

    bool multiLine_ = false;
    bool readOnly_ = false;
    int32_t limit_ = kDefaultLimit;
    bool modified_ = false;
    bool changedSinceFocus_ = false;
    bool checkOnAccept_ = false;
    char passwordChar_ = 0;
    cString secret_;  // the text of a password field
    cRect formatting_;
    bool settingText_ = false;
};
