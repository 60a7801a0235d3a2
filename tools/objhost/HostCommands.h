// The commands of the command-line host of the object driver and the mail
// library: a file embedded into an RTF document and read back out, the
// document's frame drawn into a picture, and documents and notes sent.
// The host is the driver's memory host (ole/MemoryHost.h); each command
// starts the driver on it and stops it again.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class cPort;
struct cRect;

namespace objhost {

// Embeds the file as an object in a new RTF document at `rtfPath`.
// Answers 0, or 1 with a message on `err`.
int EmbedFile(const std::string& file, const std::string& rtfPath, std::ostream& err);
// What the clipboard holds (a copied file, an image or text) as an object
// in a new RTF document; `link` links to the copied file instead.
int PasteClipboard(bool link, const std::string& rtfPath, std::ostream& err);
// The links dialog's commands on the document's first object: none lists
// its link ("class<TAB>file<TAB>item"); "manual", "automatic", "update" and
// "change <file>" carry the command out and write the document again.
int LinkCommand(const std::string& rtfPath, const std::vector<std::string>& words, std::ostream& out,
                std::ostream& err);
// Opens the document's first object with the desktop's program (after
// asking), waits for a line on `in` (the user is back), then asks whether
// to take the changes saved in the program and writes the document again
// when they are taken.
int OpenObject(const std::string& rtfPath, std::istream& in, std::ostream& out, std::ostream& err);
// Writes the data of the document's first object to `outPath`.
int ExtractObject(const std::string& rtfPath, const std::string& outPath, std::ostream& err);
// Draws the document's first frame at its size into the port's top left
// (at the port's 96 dpi); false when the document holds none.
bool DrawFirstFrame(const std::string& rtfPath, cPort& port, cRect& frame, std::ostream& err);
// The same into a PNG file of the frame's size plus 20 pixels around.
int DrawToPng(const std::string& rtfPath, const std::string& pngPath, std::ostream& err);

// Sends the documents (absolute paths) as attachments, then a note, with
// the configured mail system; `record` makes it a dry run whose recorder
// lists what the mail system was given on `out`.
int SendDocuments(const std::vector<std::string>& paths, bool record, std::ostream& out, std::ostream& err);
int SendNote(const std::string& subject, const std::string& note, bool record, std::ostream& out,
             std::ostream& err);

}  // namespace objhost
