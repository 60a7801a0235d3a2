// Static texts over QLabel, shown as plain text.
#include "platform/ksscl/StaticLabel.h"

#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Module.h"
#include "platform/win/Constants.h"
#include "platform/win/SysColor.h"

#include <QLabel>

namespace {

// The text without its mnemonic marks.
QString Shown(const cString& text, bool prefix)
{
    const QString s = qt::ToQString(text);
    if (!prefix)
        return s;
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        // A mark is dropped and the character after it is kept without being tested itself, which
        // is how "A&&B &C" becomes "A&B C". A lone '&' at the very end matches neither branch and
        // disappears.
        if (s[i] == '&' && i + 1 < s.size()) {
            ++i;
            out += s[i];
        } else if (s[i] != '&') {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

cStaticLabel::cStaticLabel(cView* enclosure, const cTemplateItem& item)
    : cControl(enclosure, item), text_(GetInitialText()), textColor_(GetSysColor(COLOR_WINDOWTEXT))
{
    Build();
}

cStaticLabel::cStaticLabel(cView* enclosure, const cRect& frame, uint16_t id, const char* text, uint32_t)
    : cControl(enclosure, frame, id), text_(text), textColor_(GetSysColor(COLOR_WINDOWTEXT))
{
    Build();
}

void cStaticLabel::Build()
{
    auto* label = new QLabel;
    // Without this, QLabel guesses the format and could render text that looks like markup as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    const uint32_t kind = GetStyle() & SS_KINDMASK;
    Qt::Alignment align = kind == SS_CENTER ? Qt::AlignHCenter : kind == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE);
    label->setFocusPolicy(Qt::NoFocus);
    // The label has to be attached before SetText runs, because SetText reaches it through
    // GetWidget().
    AttachWidget(label);
    SetText(text_.Text());
}

void cStaticLabel::GetText(cString& text) const
{
    // Answers the text as it was set, marks included: after SetText("&Open") this gives "&Open"
    // while the label shows "Open".
    text = text_;
}

void cStaticLabel::SetText(const char* text)
{
    text_ = text;
    static_cast<QLabel*>(GetWidget())->setText(Shown(text_, (GetStyle() & SS_NOPREFIX) == 0));
}

void cStaticLabel::SetTextColor(cColor color)
{
    textColor_ = color;
    // Works on a copy of the widget's palette, so the other colour roles stay as they are.
    QPalette palette = GetWidget()->palette();
    palette.setColor(QPalette::WindowText, qt::ToQColor(color));
    GetWidget()->setPalette(palette);
}
