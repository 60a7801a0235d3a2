// The clipboard. Formats are numbers: 1 text, 2 bitmap, 3 metafile
// picture, and numbers from 0xC000 up for the private formats registered by
// name (the same name gives the same number). Objects put on the clipboard
// are rendered at once by the format handlers into every format they can
// give; reading asks the handler of the first available format for a new
// object.
//
// The system clipboard sits behind cClipboardStore, so tests can put in a
// clipboard of their own.
#pragma once

#include "platform/ksscl/Metafile.h"
#include "platform/kssclutl/String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

using cClipBytes = std::vector<uint8_t>;

// Where the clipboard keeps its data: one set of (MIME type, bytes) at a
// time.
class cClipboardStore {
public:
    virtual ~cClipboardStore() = default;
    virtual void Replace(const std::map<std::string, cClipBytes>& data) = 0;
    virtual bool Has(const std::string& mimeType) const = 0;
    virtual bool Get(const std::string& mimeType, cClipBytes& bytes) const = 0;
};

// Answers the store it replaces; none puts the system clipboard back.
cClipboardStore* SetClipboardStore(cClipboardStore* store);
// The store the clipboard reads now.
const cClipboardStore& CurrentClipboardStore();

enum : uint16_t {
    kClipText = 1,
    kClipBitmap = 2,
    kClipMetafile = 3,
    kClipFirstPrivate = 0xC000,
};

// A metafile picture: how the picture's logical units map (MM_ANISOTROPIC,
// say) and its size in hundredths of a millimetre. On the clipboard it is
// a placeable metafile whose bounds are that size, at 2540 units to the
// inch, with a rendering as a bitmap beside it; reading it back gives an
// anisotropic picture.
struct cMetafilePicture {
    uint16_t mapMode = 8;  // MM_ANISOTROPIC
    int32_t xExt = 0;
    int32_t yExt = 0;
    cMetafile metafile;
};

class cClipFormat : public cObject {
public:
    explicit cClipFormat(uint16_t number) : number_(number) {}

    KS_CLASS_IDENTITY(cClipFormat, cObject)

    uint16_t GetNumber() const { return number_; }
    // The bytes of the object in this format; false when the handler cannot
    // render the object.
    virtual bool RenderFormat(const cObject& object, cClipBytes& bytes) const = 0;
    // A new object read from the bytes, or none.
    virtual std::unique_ptr<cObject> ReadFormat(const cClipBytes& bytes) const = 0;

private:
    uint16_t number_;
};

class cClipboard : public cObject {
public:
    cClipboard();
    ~cClipboard() override;
    cClipboard(const cClipboard&) = delete;
    cClipboard& operator=(const cClipboard&) = delete;

    KS_CLASS_IDENTITY(cClipboard, cObject)

    uint16_t RegisterFormatName(const char* name);
    // The clipboard owns the handler from now on.
    void AddFormatHandler(std::unique_ptr<cClipFormat> handler);

    // Empties the clipboard and puts the object there in every format the
    // handlers render it to (the format named is the object's own); the
    // clipboard owns the object. Throws cClipboardException when no handler
    // renders it.
    void PutObject(std::unique_ptr<cObject> object, uint16_t format);
    // The object read from the first of the formats that is on the
    // clipboard and has a handler, with `format` set to it; none when no
    // format is there.
    std::unique_ptr<cObject> GetFirstAvailable(const std::vector<uint16_t>& formats, uint16_t& format) const;
    bool IsAnyAvailable(const std::vector<uint16_t>& formats) const;
    bool IsAvailable(uint16_t format) const;

    bool HasText() const;
    // Text in Windows-1252; characters it lacks read as '?'.
    cString GetText() const;
    void PutText(const char* text);
    // The bytes under which PutText keeps the text (Windows-1252 in).
    static cClipBytes TextBytes(const char* text);
    // Empties the clipboard and puts the bytes there in the format.
    void PutData(uint16_t format, const cClipBytes& bytes);
    // The same with the bytes of several formats at once.
    void PutData(const std::map<uint16_t, cClipBytes>& formats);
    // Empties the clipboard and puts the picture there (format 3, and the
    // bitmap); throws cGraphicsException for a damaged metafile.
    void PutMetafilePicture(const cMetafilePicture& picture);
    bool GetMetafilePicture(cMetafilePicture& picture) const;
    bool GetData(uint16_t format, cClipBytes& bytes) const;
    // Renders whatever is still pending; everything is rendered when put,
    // so nothing is.
    void Flush() {}

    // The MIME type the format is kept under.
    std::string MimeTypeOf(uint16_t format) const;

    // Notices and questions of the clipboard's work; the base does nothing.
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OnEmpty() {}
    virtual void OnRender(uint16_t) {}
    virtual void OnRenderAll() {}
    virtual uint16_t GetOwnerWord() const { return 0; }
    virtual bool IsDelayedRendering() const { return false; }

private:
    const cClipFormat* HandlerOf(uint16_t format) const;
    void Replace(const std::map<std::string, cClipBytes>& data);

    std::vector<std::unique_ptr<cClipFormat>> handlers_;
    std::unique_ptr<cObject> object_;
};
