// The host's commands over the driver and the mail library.
#include "tools/objhost/HostCommands.h"

#include "mail/Mail.h"
#include "ole/MemoryHost.h"
#include "ole/OleDriver.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/Port.h"
#include "platform/mapi/RecordingTransport.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace objhost {

namespace {

constexpr uint16_t kOwner = 1;
constexpr const char* kGroupStart = "{\\*\\koobject";
constexpr int32_t kTwipsPerInch = 1440;
constexpr int32_t kPictureBorder = 20;

// The driver started on a memory host for one command.
class cSession {
public:
    cSession() : started_(driver_.Start(kOwner, host_)) {}
    ~cSession()
    {
        while (started_ && driver_.IsStarted())
            driver_.ReleaseClass();
    }
    cSession(const cSession&) = delete;
    cSession& operator=(const cSession&) = delete;

    bool Started() const { return started_; }
    cOleDriver& Driver() { return driver_; }

private:
    cMemoryOleHost host_;
    cOleDriver& driver_ = cOleDriver::Instance();
    bool started_;
};

bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

// The document's first frame pasted into the session.
bool PasteFirst(cSession& session, const std::string& rtfPath, cNewObject& made, std::ostream& err)
{
    std::string rtf;
    if (!ReadText(rtfPath, rtf)) {
        err << "cannot read " << rtfPath << "\n";
        return false;
    }
    size_t position = rtf.find(kGroupStart);
    if (position == std::string::npos || !session.Driver().PasteFromRtf(kOwner, rtf, position, made)) {
        err << rtfPath << " holds no object the driver accepts\n";
        return false;
    }
    return true;
}

int32_t ToPixels(int32_t twips)
{
    return (twips * cPort::PixelsPerInch() + kTwipsPerInch / 2) / kTwipsPerInch;
}

void ListRecords(const std::vector<cMailRecord>& records, std::ostream& out)
{
    for (const cMailRecord& r : records) {
        if (r.what == cMailRecord::What::Documents)
            out << "documents: paths \"" << r.paths << "\" names \"" << r.names << "\" delimiter \"" << r.delimiter
                << "\"\n";
        else if (r.what == cMailRecord::What::Note)
            out << "note: subject \"" << r.subject << "\" text \"" << r.note << "\" flags " << r.flags << "\n";
    }
}

// Runs the send with the recorder installed when asked, and lists what it got.
template <class Send>
int WithMail(bool record, std::ostream& out, std::ostream& err, Send send)
{
    auto records = std::make_shared<std::vector<cMailRecord>>();
    if (record)
        SetMailSystemOpener([records] {
            cMailSystem system;
            system.kind = kDesktopMail;
            system.transport = std::make_unique<cRecordingMailTransport>(records);
            return system;
        });
    const uint32_t result = send();
    if (record)
        SetMailSystemOpener(nullptr);
    ListRecords(*records, out);
    if (result == kNoMailAvailable)
        err << "no mail system: set KESTREL_MAIL_PROGRAM and KESTREL_MAIL_TO, or install xdg-email\n";
    else if (result != kMailSuccess)
        err << "the mail system answered " << result << "\n";
    return result == kMailSuccess ? 0 : 1;
}

}  // namespace

int EmbedFile(const std::string& file, const std::string& rtfPath, std::ostream& err)
{
    cSession session;
    cNewObject made;
    std::string group;
    if (!session.Started() || !session.Driver().InsertFromFile(kOwner, file, made) ||
        !session.Driver().WriteRtf(kOwner, made.objectId, group)) {
        err << "cannot embed " << file << "\n";
        return 1;
    }
    std::ofstream out(rtfPath, std::ios::binary | std::ios::trunc);
    out << "{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 An embedded object:\\par " << group
        << "\\par}\n";
    if (!out) {
        err << "cannot write " << rtfPath << "\n";
        return 1;
    }
    return 0;
}

int ExtractObject(const std::string& rtfPath, const std::string& outPath, std::ostream& err)
{
    cSession session;
    cNewObject made;
    if (!session.Started() || !PasteFirst(session, rtfPath, made, err))
        return 1;
    const std::vector<uint8_t>& data = session.Driver().ObjectOf(kOwner, made.objectId)->GetNativeData();
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) {
        err << "cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}

bool DrawFirstFrame(const std::string& rtfPath, cPort& port, cRect& frame, std::ostream& err)
{
    cSession session;
    cNewObject made;
    if (!session.Started() || !PasteFirst(session, rtfPath, made, err))
        return false;
    frame = cRect::FromSize(kPictureBorder, kPictureBorder, ToPixels(made.width), ToPixels(made.height));
    cDrawRequest request;
    request.owner = kOwner;
    request.objectId = made.objectId;
    request.frame = frame;
    request.resolution = {cPort::PixelsPerInch(), cPort::PixelsPerInch()};
    return session.Driver().Draw(port, request) == 0;
}

int DrawToPng(const std::string& rtfPath, const std::string& pngPath, std::ostream& err)
{
    cRect frame;
    // A first pass on a scratch picture finds the frame's size.
    {
        cBitmap scratch(1, 1);
        cPort port(scratch);
        if (!DrawFirstFrame(rtfPath, port, frame, err))
            return 1;
    }
    cBitmap picture(frame.right + kPictureBorder, frame.bottom + kPictureBorder);
    {
        cPort port(picture);
        DrawFirstFrame(rtfPath, port, frame, err);
    }
    if (!picture.WritePng(pngPath.c_str())) {
        err << "cannot write " << pngPath << "\n";
        return 1;
    }
    return 0;
}

int SendDocuments(const std::vector<std::string>& paths, bool record, std::ostream& out, std::ostream& err)
{
    std::string list;
    for (const std::string& path : paths)
        list += (list.empty() ? "" : ";") + path;
    return WithMail(record, out, err, [&] { return NMAILSENDDOCUMENTS(list.c_str()); });
}

int SendNote(const std::string& subject, const std::string& note, bool record, std::ostream& out,
             std::ostream& err)
{
    return WithMail(record, out, err, [&] { return NMAILMSGSEND2(subject.c_str(), note.c_str()); });
}

}  // namespace objhost
