// Registration of the layout stream classes.
#include "layout/LayoutClasses.h"

#include "layout/ButtonObject.h"
#include "layout/DisplayField.h"
#include "layout/FieldLabelObject.h"
#include "layout/GraphicList.h"
#include "layout/GroupObject.h"
#include "layout/PictureFormat.h"
#include "layout/PictureObjects.h"
#include "layout/ShapeObjects.h"
#include "layout/TextObject.h"

namespace {

// The comma expression runs the registration for its effect and gives the constant a value.
// Another file's static initialiser may run earlier, so one that needs these classes has to call
// the function itself.
const bool layoutClassesRegistered = (RegisterLayoutStreamClasses(), true);

}  // namespace

void RegisterLayoutStreamClasses()
{
    // A function-local static is initialised once, even when threads call at the same time. If a
    // registration throws, it counts as not initialised and the next call tries again.
    static const bool registered = [] {
        // Each identifier has to be paired with the class that writes it. A new object kind needs
        // a line here, and an entry in kLayoutClasses of LayoutClipboard.cpp if it is to be
        // pasted.
        RegisterStreamClass(kStreamIdListLink, MakeStreamBlank<cListLink>);
        RegisterStreamClass(kStreamIdListNode, MakeStreamBlank<cListNode>);
        RegisterStreamClass(kStreamIdLinkedList, MakeStreamBlank<cLinkedList>);
        RegisterStreamClass(kStreamIdGraphicList, MakeStreamBlank<cGraphicList>);
        RegisterStreamClass(kStreamIdGraphicObject, MakeStreamBlank<cGraphicObject>);
        RegisterStreamClass(kStreamIdGroup, MakeStreamBlank<cGroupObject>);
        RegisterStreamClass(kStreamIdBox, MakeStreamBlank<cBoxObject>);
        RegisterStreamClass(kStreamIdRoundBox, MakeStreamBlank<cRoundBoxObject>);
        RegisterStreamClass(kStreamIdOval, MakeStreamBlank<cOvalObject>);
        RegisterStreamClass(kStreamIdLine, MakeStreamBlank<cLineObject>);
        RegisterStreamClass(kStreamIdFieldLabel, MakeStreamBlank<cFieldLabelObject>);
        RegisterStreamClass(kStreamIdMetafilePicture, MakeStreamBlank<cMetafilePictureObject>);
        RegisterStreamClass(kStreamIdBitmapPicture, MakeStreamBlank<cBitmapPictureObject>);
        RegisterStreamClass(kStreamIdButton, MakeStreamBlank<cButtonObject>);
        RegisterStreamClass(kStreamIdPictureFormat, MakeStreamBlank<cPictureFormat>);
        RegisterStreamClass(kStreamIdTextObject, MakeStreamBlank<cTextObject>);
        RegisterStreamClass(kStreamIdDisplayField, MakeStreamBlank<cDisplayField>);
        return true;
    }();
    (void)registered;
}
