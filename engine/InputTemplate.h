// Input templates: a field's mask, such as (999) 999-9999 for a telephone
// number. Template characters mark the input positions where the user
// types; every other character is a literal shown in place. The template
// holds the characters entered so far (one per input position), turns
// editing commands and typed characters into changes of them, and builds
// the display text with the caret's column; it also checks and shapes
// whole texts against the template. It draws nothing: the mask text
// control feeds it keys and shows its display.
//
// The five template characters come from the resource library, in this
// order, with these classes (the standard set is "9#$@\"):
//
//   char  class  accepts
//   9     1      a digit
//   #     1      a digit
//   $     2      any character
//   @     3      a letter (letter-or-digit, not a digit)
//   \     4      none: the next template character is a literal
//   other 0      none: a literal shown as it stands
//
// Template characters are compared after upper-casing a to z. An escape and
// the character after it count as one literal; an escape that ends the
// template is a literal of its own.
//
// Invariants, after every command:
//   1. The entered text never starts with a blank and holds at most 255
//      characters; the template at most 79, the display at most 255.
//   2. The entry index is never beyond the end of the entered text.
#pragma once

#include "platform/kssclutl/Object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class cModule;

class cInputTemplate : public cObject {
public:
    // Editing commands of HandleKey; codes 0 to 255 are typed characters.
    enum : uint16_t {
        kFirstPosition = 0x8001,
        kEnd = 0x8002,
        kClear = 0x8003,
        kClearToEnd = 0x8004,
        kLeft = 0x8005,
        kRight = 0x8006,
        kBackspace = 0x8007,
        kDelete = 0x8008,
        kGoToColumn = 0x800A,
    };

    static constexpr size_t kMaxTemplate = 79;
    static constexpr size_t kMaxText = 255;
    static constexpr size_t kMaxFailedCopy = 240;

    // The template characters from the resource library (the default
    // module for none); throws cResourceException when it lacks them.
    explicit cInputTemplate(const cModule* module = nullptr);

    // A leading '!' sets the flag and is dropped; the rest is the template.
    void SetTemplate(std::string_view text);
    const std::string& GetTemplate() const { return template_; }
    bool HasBangFlag() const { return bang_; }

    // One command or typed character, then Refresh.
    void HandleKey(uint16_t code);
    // A fresh start on the entered text: flags and index cleared, insert
    // mode, first position; a text that is a display form of the template
    // is replaced by its entered characters.
    void Reformat();
    // 1 when the entered text passes ExtractEntered or FormatText.
    uint16_t Fits() const;
    // 1 when the text holds a character of class 1 to 4 (as it stands).
    uint16_t ContainsTemplateChar(std::string_view text) const;
    // 0: `out` is the text shaped into the display form. 1: it could not be;
    // `out` holds at most 240 characters of the text.
    uint16_t FormatText(std::string& out, std::string_view text) const;
    // 0: the text is a display form; `out` holds the characters at its input
    // positions. 1: it is not; `out` is the text.
    uint16_t ExtractEntered(std::string& out, std::string_view text) const;

    const std::string& GetEntered() const { return entered_; }
    void SetEntered(std::string_view text);
    const std::string& GetDisplay() const { return display_; }
    uint16_t GetEntryIndex() const { return index_; }
    // 1-based.
    uint16_t GetCaretColumn() const { return caretColumn_; }
    void SetTargetColumn(uint16_t column) { targetColumn_ = column; }
    bool IsInsertMode() const { return insert_; }
    void SetInsertMode(bool insert) { insert_ = insert; }
    bool IsModified() const { return modified_; }
    // Asks the caller to signal the refused key; cleared by the caller.
    bool HasError() const { return error_; }
    void ClearError() { error_ = false; }

    // ---- Supporting operations --------------------------------------------

    uint16_t CharClass(char character) const;
    static bool Accepts(uint16_t charClass, char character);
    static int LastIndex(std::string_view text);
    int LastInputIndex() const;
    // The template index of input position n; the template's length when
    // there is no such position.
    size_t TemplateIndex(int n) const;
    // The display column (0-based) of input position n.
    int DisplayColumn(int n) const;
    // The input positions among the first `column` display characters.
    int InputPositionsBefore(int column) const;

private:
    // One display column of the template.
    struct Element {
        uint16_t charClass;  // 1 to 3 for an input position, 0 for a literal
        char character;      // the literal shown
        bool escaped;
        size_t templateIndex;
        bool IsInput() const { return charClass != 0; }
    };

    void Parse();
    int InputCount() const;
    uint16_t ClassAt(int entryIndex) const;
    char EnteredAt(int entryIndex) const;
    // Returns whether the step moved; `single` says a lone step, which at
    // the last input position is refused.
    bool CheckedStep(uint16_t cursorClass, bool single);
    void Advance();
    void TypeCharacter(char character, uint16_t cursorClass);
    void Refresh();
    void MergeDisplay();
    // The elements after the leading literal blanks.
    size_t FirstElement() const;
    bool FormatAsEntered(std::string& out, std::string_view text) const;
    bool FormatAsDisplay(std::string& out, std::string_view text) const;

    bool bang_ = false;
    std::string templateChars_;
    std::string template_;
    std::vector<Element> elements_;
    std::string entered_;
    std::string display_;
    bool insert_ = true;
    bool modified_ = false;
    bool error_ = false;
    uint16_t index_ = 0;
    uint16_t caretColumn_ = 1;
    uint16_t targetColumn_ = 0;
};
