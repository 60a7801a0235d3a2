// The host's commands over the driver and the mail library.
#include "tools/objhost/HostCommands.h"

#include "mail/Mail.h"
#include "ole/Constants.h"
#include "ole/MemoryHost.h"
#include "ole/OleDriver.h"
#include "platform/ksscl/Bitmap.h"
#include "platform/ksscl/FileDialog.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Replaceable.h"
#include "platform/mapi/RecordingTransport.h"

#include <fstream>
#include <map>
#include <istream>
#include <iterator>
#include <memory>

namespace objhost {

namespace {

// Carries out commands on the first embedded or linked object of an RTF document, and sends mail.
// The object commands open a cSession, which starts the shared driver, and bring an object in from
// a file, the clipboard or a document's group. They then act on it by its object id under the one
// owner number. Commands that change a document write it back with only the object's group
// replaced. The mail commands go through WithMail, which can put a recorder in place of the mail
// system and turns the result into an exit status.
constexpr uint16_t kOwner = 1;
constexpr const char* kGroupStart = "{\\*\\koobject";
constexpr int32_t kTwipsPerInch = 1440;
constexpr int32_t kPictureBorder = 20;

// The driver started on a memory host for one command.
class cSession {
public:
    // The driver is a shared instance that outlives the session, so callers must ask Started
    // before using it.
    cSession() : started_(driver_.Start(kOwner, host_)) {}
    ~cSession()
    {
        // Runs before host_ is destroyed, so the driver is released while its host still exists.
        // DrawToPng depends on this release, as it opens two sessions one after the other. A
        // session that failed to start releases nothing.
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
    // Declared last because members are initialised in this order, and its initialiser uses both
    // host_ and driver_.
    bool started_;
};

bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as read; a file that could not be opened gives false.
    return static_cast<bool>(in) || in.eof();
}

// A document with its first frame pasted into the session; the frame's
// group is text[groupStart, groupEnd).
struct cDocument {
    std::string path;
    std::string text;
    size_t groupStart = 0;
    size_t groupEnd = 0;
    cNewObject made;
};

bool PasteFirst(cSession& session, const std::string& rtfPath, cDocument& document, std::ostream& err)
{
    document.path = rtfPath;
    if (!ReadText(rtfPath, document.text)) {
        err << "cannot read " << rtfPath << "\n";
        return false;
    }
    // The driver moves position past the group it reads, so the start is kept apart and the end is
    // taken from position afterwards. The search for the group comes first, so that the driver is
    // never given npos.
    size_t position = document.groupStart = document.text.find(kGroupStart);
    if (position == std::string::npos ||
        !session.Driver().PasteFromRtf(kOwner, document.text, position, document.made)) {
        err << rtfPath << " holds no object the driver accepts\n";
        return false;
    }
    document.groupEnd = position;
    return true;
}

// For commands that need the object but not the text around it.
bool PasteFirst(cSession& session, const std::string& rtfPath, cNewObject& made, std::ostream& err)
{
    cDocument document;
    const bool pasted = PasteFirst(session, rtfPath, document, err);
    made = document.made;
    return pasted;
}

bool WriteText(const std::string& path, const std::string& text, std::ostream& err)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        err << "cannot write " << path << "\n";
    return static_cast<bool>(out);
}

// A new document holding the object.
int WriteNewDocument(cSession& session, const cNewObject& made, const std::string& rtfPath, std::ostream& err)
{
    std::string group;
    // Fails without a message of its own; EmbedFile and PasteClipboard report the failure.
    if (!session.Driver().WriteRtf(kOwner, made.objectId, group))
        return 1;
    const std::string text = "{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 An embedded object:\\par " +
                             group + "\\par}\n";
    return WriteText(rtfPath, text, err) ? 0 : 1;
}

// The document again with its frame's group as the driver writes it now.
int RewriteDocument(cSession& session, cDocument& document, std::ostream& err)
{
    std::string group;
    if (!session.Driver().WriteRtf(kOwner, document.made.objectId, group)) {
        err << "cannot write the object of " << document.path << "\n";
        return 1;
    }
    // The text outside the group stays byte for byte as it was read. The new group may differ in
    // length, which leaves groupEnd out of date, so a document is rewritten once, as a command's
    // last step.
    document.text.replace(document.groupStart, document.groupEnd - document.groupStart, group);
    return WriteText(document.path, document.text, err) ? 0 : 1;
}

// Answers the file chooser with one path, checked as the dialog checks it.
class cGivenFile : public cFileChooser {
public:
    explicit cGivenFile(std::string path) : path_(std::move(path)) {}
    bool Choose(const Request& request, cString& path) override
    {
        path = path_.c_str();
        // A request without a check accepts the path. Otherwise a zero from the check refuses it,
        // though path has been set by then.
        return !request.validate || request.validate(path) != 0;
    }

private:
    std::string path_;
};

int32_t ToPixels(int32_t twips)
{
    // Half an inch's worth of twips is added before the division to round to the nearest pixel. At
    // 96 pixels per inch, 100 twips give (9600 + 720) / 1440 = 7, where plain division would give
    // 6.
    return (twips * cPort::PixelsPerInch() + kTwipsPerInch / 2) / kTwipsPerInch;
}

void ListRecords(const std::vector<cMailRecord>& records, std::ostream& out)
{
    // Records of other kinds are passed over.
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
    // Shared with the transport, so the list can still be read after the mail system that filled
    // it is gone.
    auto records = std::make_shared<std::vector<cMailRecord>>();
    if (record)
        SetMailSystemOpener([records] {
            cMailSystem system;
            system.kind = kDesktopMail;
            system.transport = std::make_unique<cRecordingMailTransport>(records);
            return system;
        });
    // The recorder must be installed before the send and taken out after it, so that a later send
    // does not reach it. Without recording, the list stays empty and nothing is printed for it.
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
    // The order matters: the driver must be running before it can insert, and there must be an
    // object before a document is written.
    if (!session.Started() || !session.Driver().InsertFromFile(kOwner, file, made) ||
        WriteNewDocument(session, made, rtfPath, err) != 0) {
        err << "cannot embed " << file << "\n";
        return 1;
    }
    return 0;
}

int PasteClipboard(bool link, const std::string& rtfPath, std::ostream& err)
{
    cSession session;
    cNewObject made;
    if (!session.Started() || !session.Driver().PasteFromClipboard(kOwner, link, made) ||
        WriteNewDocument(session, made, rtfPath, err) != 0) {
        err << "cannot paste the clipboard into " << rtfPath << "\n";
        return 1;
    }
    return 0;
}

int LinkCommand(const std::string& rtfPath, const std::vector<std::string>& words, std::ostream& out,
                std::ostream& err)
{
    static const std::map<std::string, uint16_t> kCommands = {
        {"manual", kLinkManual}, {"automatic", kLinkAutomatic}, {"update", kLinkUpdateNow}, {"change", kLinkChange}};
    const auto command = words.empty() ? kCommands.end() : kCommands.find(words[0]);
    // "change" needs a file after it and the other commands stand alone. No words at all is valid
    // too and asks for the link's description. Past this check, command is dereferenced only when
    // there was a word.
    if (!words.empty() && (command == kCommands.end() || words.size() != (command->second == kLinkChange ? 2u : 1u))) {
        err << "usage: ksobjhost links <document.rtf> [manual | automatic | update | change <file>]\n";
        return 2;
    }
    cSession session;
    cDocument document;
    if (!session.Started() || !PasteFirst(session, rtfPath, document, err))
        return 1;
    cOleDriver& driver = session.Driver();
    std::string text;
    if (words.empty()) {
        driver.LinkCommand(kOwner, document.made.objectId, kLinkLineText, text);
        // An empty line of text is how an embedded object is told from a linked one.
        if (text.empty()) {
            err << rtfPath << ": its object is embedded, not linked\n";
            return 1;
        }
        out << text << "\n";
        return 0;
    }
    // Declared before the replacement, so it is still alive when the replacement is destroyed. The
    // path is empty for commands other than "change".
    cGivenFile chosen(words.size() > 1 ? words[1] : std::string());
    cReplacement<cFileChooser*> chooser(SetFileChooser, &chosen);
    const uint32_t result = driver.LinkCommand(kOwner, document.made.objectId, command->second, text);
    // A change is judged by the text the driver gives back, the other commands by a zero result.
    // On failure the document's file is left unwritten.
    const bool failed = command->second == kLinkChange ? text.empty() : result != 0;
    if (failed) {
        err << rtfPath << ": the link was not changed\n";
        return 1;
    }
    return RewriteDocument(session, document, err);
}

int OpenObject(const std::string& rtfPath, std::istream& in, std::ostream& out, std::ostream& err)
{
    cSession session;
    cDocument document;
    if (!session.Started() || !PasteFirst(session, rtfPath, document, err))
        return 1;
    cOleDriver& driver = session.Driver();
    if (!driver.Open(kOwner, document.made.objectId))
        return 1;
    const cOleObject* object = driver.ObjectOf(kOwner, document.made.objectId);
    if (OleQueryOpen(*object) != OLE_OK)
        return 0;  // not opened, or a link: its own file is its source
    out << "The object is open in its program. Save your changes there, then press Enter here.\n" << std::flush;
    std::string line;
    // What is typed is not looked at; the read only holds the command until Enter or the end of
    // the input.
    std::getline(in, line);
    // The document is rewritten only if changes came back; otherwise its file stays untouched and
    // the command still succeeds.
    return driver.TakeBackChanges(kOwner) > 0 ? RewriteDocument(session, document, err) : 0;
}

int ExtractObject(const std::string& rtfPath, const std::string& outPath, std::ostream& err)
{
    cSession session;
    cNewObject made;
    if (!session.Started() || !PasteFirst(session, rtfPath, made, err))
        return 1;
    const std::vector<uint8_t>& data = session.Driver().ObjectOf(kOwner, made.objectId)->GetNativeData();
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    // The object's own data goes out unconverted; an object without any gives an empty file.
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
    // Set before drawing, so the caller learns the size from the same call. An object 1440 twips
    // wide is 96 pixels at 96 per inch, in a frame that starts 20 pixels from the left and the
    // top.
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
        // One pixel is enough, as this pass is wanted for the frame and not for what it paints. It
        // also stops the command if the object cannot be pasted or drawn.
        cBitmap scratch(1, 1);
        cPort port(scratch);
        if (!DrawFirstFrame(rtfPath, port, frame, err))
            return 1;
    }
    // The frame already includes the border at the left and top, so only the right and bottom ones
    // are added.
    cBitmap picture(frame.right + kPictureBorder, frame.bottom + kPictureBorder);
    {
        // The port ends with this block, before the picture is written out.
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
    // The paths are joined into one list, as in "a.rtf;b.rtf", with no separator at either end.
    for (const std::string& path : paths)
        list += (list.empty() ? "" : ";") + path;
    return WithMail(record, out, err, [&] { return NMAILSENDDOCUMENTS(list.c_str()); });
}

int SendNote(const std::string& subject, const std::string& note, bool record, std::ostream& out,
             std::ostream& err)
{
    // The texts can be captured by reference because WithMail runs the send before it returns.
    return WithMail(record, out, err, [&] { return NMAILMSGSEND2(subject.c_str(), note.c_str()); });
}

}  // namespace objhost
