// The clipboard over QClipboard's MIME data, or over an installed store.
// Registered names are process-wide, as they were system-wide.
#include "platform/ksscl/Clipboard.h"

#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"
#include "platform/ksscl/QtSupport.h"
#include "platform/kssclutl/Exception.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/win/Constants.h"

#include <QBuffer>
#include <QImage>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cctype>

namespace {

// Carries data between the program and a store that keeps bytes under MIME types. Format numbers
// are turned into MIME types before the store is asked, so the stores know nothing of numbers.
// Objects pass through the format handlers: putting renders with every handler that accepts the
// object, reading takes the first wanted format that a handler can turn into a new object. Each
// put replaces the whole content of the store, so formats that belong together must go in one
// call.
class SystemStore : public cClipboardStore {
public:
    void Replace(const std::map<std::string, cClipBytes>& data) override
    {
        // The system clipboard takes ownership of this object in setMimeData, so it is not deleted
        // here.
        auto* mime = new QMimeData;
        for (const auto& [type, bytes] : data)
            mime->setData(QString::fromStdString(type),
                          QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
        Clipboard().setMimeData(mime);
    }
    bool Has(const std::string& type) const override
    {
        const QMimeData* mime = Clipboard().mimeData();
        return mime && mime->hasFormat(QString::fromStdString(type));
    }
    bool Get(const std::string& type, cClipBytes& bytes) const override
    {
        const QMimeData* mime = Clipboard().mimeData();
        // Leaves the caller's bytes as they were when the type is missing.
        if (!mime || !mime->hasFormat(QString::fromStdString(type)))
            return false;
        const QByteArray data = mime->data(QString::fromStdString(type));
        bytes.assign(data.begin(), data.end());
        return true;
    }

private:
    static QClipboard& Clipboard()
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            throw cClipboardException();
        return *clipboard;
    }
};

constinit cReplaceable<cClipboardStore*> clipboardStore{MadeOnFirstUse<cClipboardStore, SystemStore>};

std::vector<std::string>& registeredNames()
{
    // A name's position fixes its format number, so names are only ever appended; removing or
    // sorting them would change numbers already handed out. Being local, the list exists whenever
    // the first caller needs it.
    static std::vector<std::string> names;
    return names;
}

const char* const kTextType = "text/plain";

// "&Kestrel Layout" is kept as application/x-kestrel-layout.
std::string MimeOfName(const std::string& name)
{
    // For "&Kestrel Layout" the loop gives "kestrel-layout"; the leading "kestrel-" is then cut so
    // that the prefix added at the end does not appear twice.
    std::string word;
    for (char c : name) {
        if (c == '&')
            continue;
        // The casts matter: the ctype functions are undefined for negative values, which a plain
        // char above 0x7F may have.
        word += std::isalnum(uint8_t(c)) ? char(std::tolower(uint8_t(c))) : '-';
    }
    const std::string own = "kestrel-";
    if (word.rfind(own, 0) == 0)
        word.erase(0, own.size());
    return "application/x-kestrel-" + word;
}

}  // namespace

cClipBytes cClipboard::TextBytes(const char* text)
{
    const QByteArray utf8 = qt::ToQString(text).toUtf8();
    return cClipBytes(utf8.begin(), utf8.end());
}

cClipboardStore* SetClipboardStore(cClipboardStore* store)
{
    return clipboardStore.Replace(store);
}

const cClipboardStore& CurrentClipboardStore()
{
    return *clipboardStore.Get();
}

cClipboard::cClipboard() = default;
cClipboard::~cClipboard() = default;

// The first name registered gets 0xC000, the next 0xC001. A name that differs only in case gets
// the number it already has, and a null name counts as an empty one.
uint16_t cClipboard::RegisterFormatName(const char* name)
{
    auto& names = registeredNames();
    const std::string wanted = name ? name : "";
    for (size_t i = 0; i < names.size(); ++i)
        if (cString(names[i].c_str()).Compare(wanted.c_str(), kCompareIgnoreCase) == 0)
            return uint16_t(kClipFirstPrivate + i);
    names.push_back(wanted);
    return uint16_t(kClipFirstPrivate + names.size() - 1);
}

void cClipboard::AddFormatHandler(std::unique_ptr<cClipFormat> handler)
{
    handlers_.push_back(std::move(handler));
}

std::string cClipboard::MimeTypeOf(uint16_t format) const
{
    switch (format) {
    case kClipText: return kTextType;
    case kClipBitmap: return "image/png";
    case kClipMetafile: return "image/x-wmf";
    default: break;
    }
    const auto& names = registeredNames();
    // The lower bound is tested first, so the index cannot be negative. Numbers that are neither
    // built in nor registered fall through to a type made from the number itself: 7 gives
    // application/x-kestrel-fmt7.
    if (format >= kClipFirstPrivate && size_t(format - kClipFirstPrivate) < names.size())
        return MimeOfName(names[size_t(format - kClipFirstPrivate)]);
    return "application/x-kestrel-fmt" + std::to_string(format);
}

const cClipFormat* cClipboard::HandlerOf(uint16_t format) const
{
    // With two handlers for one number, the one added first is found.
    for (const auto& handler : handlers_)
        if (handler->GetNumber() == format)
            return handler.get();
    return nullptr;
}

void cClipboard::Replace(const std::map<std::string, cClipBytes>& data)
{
    // Every put ends up here, so a derived clipboard gets its notices in this order, with the old
    // content still in the store during OnOpen and OnEmpty.
    OnOpen();
    OnEmpty();
    clipboardStore.Get()->Replace(data);
    OnClose();
}

void cClipboard::PutObject(std::unique_ptr<cObject> object, uint16_t)
{
    // Everything is rendered before the store is touched. When no handler accepts the object, the
    // exception leaves both the clipboard's content and the object held so far in place. OnRender
    // therefore comes before OnOpen. The object must not be null.
    std::map<std::string, cClipBytes> data;
    for (const auto& handler : handlers_) {
        cClipBytes bytes;
        if (handler->RenderFormat(*object, bytes)) {
            OnRender(handler->GetNumber());
            data[MimeTypeOf(handler->GetNumber())] = std::move(bytes);
        }
    }
    if (data.empty())
        throw cClipboardException();  // no handler could render it
    Replace(data);
    object_ = std::move(object);
}

std::unique_ptr<cObject> cClipboard::GetFirstAvailable(const std::vector<uint16_t>& formats, uint16_t& format) const
{
    // The order of the list is the caller's preference. A format whose bytes its handler cannot
    // read is passed over like a missing one, and `format` is written only on success.
    for (uint16_t candidate : formats) {
        const cClipFormat* handler = HandlerOf(candidate);
        cClipBytes bytes;
        if (!handler || !clipboardStore.Get()->Get(MimeTypeOf(candidate), bytes))
            continue;
        if (std::unique_ptr<cObject> object = handler->ReadFormat(bytes)) {
            format = candidate;
            return object;
        }
    }
    return nullptr;
}

bool cClipboard::IsAnyAvailable(const std::vector<uint16_t>& formats) const
{
    for (uint16_t format : formats)
        if (IsAvailable(format))
            return true;
    return false;
}

bool cClipboard::IsAvailable(uint16_t format) const
{
    return clipboardStore.Get()->Has(MimeTypeOf(format));
}

bool cClipboard::HasText() const
{
    return IsAvailable(kClipText);
}

cString cClipboard::GetText() const
{
    cClipBytes bytes;
    if (!clipboardStore.Get()->Get(kTextType, bytes))
        return cString();
    return qt::FromQString(QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

void cClipboard::PutText(const char* text)
{
    Replace({{kTextType, TextBytes(text)}});
    // The object held from an earlier PutObject is no longer what the clipboard shows, so it is
    // let go once the text is in place.
    object_.reset();
}

void cClipboard::PutMetafilePicture(const cMetafilePicture& picture)
{
    // Checked before anything is replaced, so a damaged metafile leaves the clipboard as it was.
    if (!picture.metafile.IsValid())
        throw cGraphicsException();
    constexpr uint16_t kHimetricPerInch = 2540;
    // At 2540 units to the inch one unit is a hundredth of a millimetre, so the extents serve as
    // bounds without conversion.
    const cClipBytes file = picture.metafile.ToPlaceable({0, 0, picture.xExt, picture.yExt}, kHimetricPerInch);
    // An extent smaller than a pixel still gives a bitmap one pixel wide or high.
    cBitmap rendering(std::max(1, HimetricToPixels(picture.xExt)), std::max(1, HimetricToPixels(picture.yExt)));
    {
        // The block ends the port's life before the bitmap's image is read for the PNG.
        cPort port(rendering);
        PlayMetafile(port, picture.metafile, rendering.ImageSize());
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    rendering.GetQImage().save(&buffer, "PNG");
    Replace({{MimeTypeOf(kClipMetafile), file}, {MimeTypeOf(kClipBitmap), cClipBytes(png.begin(), png.end())}});
    object_.reset();
}

bool cClipboard::GetMetafilePicture(cMetafilePicture& picture) const
{
    cClipBytes file;
    cRect bounds;
    uint16_t unitsPerInch = 0;
    cMetafile metafile;
    if (!clipboardStore.Get()->Get(MimeTypeOf(kClipMetafile), file) ||
        !cMetafile::FromFile(file, metafile, bounds, unitsPerInch))
        return false;
    // Converts the file's own units to hundredths of a millimetre: 1440 units at 1440 to the inch
    // give 2540. The product is taken in 64 bits because 2,000,000 * 2540 already exceeds 32. A
    // file that states no units per inch keeps its numbers.
    const auto himetric = [unitsPerInch](int32_t units) {
        return unitsPerInch ? int32_t(int64_t(units) * 2540 / unitsPerInch) : units;
    };
    // The picture is written only from here on, so a failed read leaves the caller's picture
    // unchanged.
    picture.mapMode = MM_ANISOTROPIC;
    picture.xExt = himetric(bounds.Width());
    picture.yExt = himetric(bounds.Height());
    picture.metafile = std::move(metafile);
    return true;
}

void cClipboard::PutData(uint16_t format, const cClipBytes& bytes)
{
    PutData({{format, bytes}});
}

void cClipboard::PutData(const std::map<uint16_t, cClipBytes>& formats)
{
    // Collected into one map and put with a single Replace; putting the formats one after another
    // would leave only the last.
    std::map<std::string, cClipBytes> data;
    for (const auto& [format, bytes] : formats)
        data[MimeTypeOf(format)] = bytes;
    Replace(data);
    object_.reset();
}

bool cClipboard::GetData(uint16_t format, cClipBytes& bytes) const
{
    return clipboardStore.Get()->Get(MimeTypeOf(format), bytes);
}
