// Menu texts shown as they are.
#include "core/MenuText.h"

cString DoubledAmpersands(const cString& text)
{
    cString doubled;
    for (char c : text.Bytes()) {
        doubled.Append(c);
        if (c == '&')
            doubled.Append(c);
    }
    return doubled;
}
