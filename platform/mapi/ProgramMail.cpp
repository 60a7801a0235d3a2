// Building and delivering a message through a sendmail-compatible program.
#include "platform/mapi/ProgramMail.h"

#include "platform/win/Program.h"

#include <QByteArray>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace {

constexpr int32_t kDeliveryTimeoutMs = 60000;
constexpr const char* kBoundary = "=_kestrel_part_boundary";

// One line of header text: line breaks and other controls become spaces.
std::string HeaderText(const std::string& text)
{
    std::string line = MailUtf8(text);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return line;
}

// Header lines are folded to this width where they can be; no line may pass
// 998 characters.
constexpr size_t kFoldWidth = 78;
// An encoded word may be 75 characters long: 60 of base64, 45 bytes of text.
constexpr size_t kEncodedWordBytes = 45;

bool IsPlainAscii(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

// Plain words folded before a space wherever the line would pass the fold
// width; false when a word alone would not fit.
bool FoldAtSpaces(const std::string& line, size_t used, std::string& folded)
{
    folded.clear();
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find(' ', start + 1);
        if (end == std::string::npos)
            end = line.size();
        const size_t width = end - start;
        if (width + 1 > kFoldWidth)
            return false;
        if (used + width > kFoldWidth && start > 0) {
            folded += "\r\n";
            used = 0;
        }
        folded += line.substr(start, width);
        used += width;
        start = end;
    }
    return true;
}

// The text as encoded words of whole UTF-8 characters, one a line, which
// readers join again without the folds.
std::string EncodedWords(const std::string& line)
{
    std::string words;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = std::min(line.size(), start + kEncodedWordBytes);
        while (end < line.size() && end > start + 1 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        if (!words.empty())
            words += "\r\n ";
        words += "=?UTF-8?B?" + QByteArray::fromStdString(line.substr(start, end - start)).toBase64().toStdString() + "?=";
        start = end;
    }
    return words;
}

// A header value after its name: plain text folded at its spaces, or, when
// it is not plain ASCII or a word would not fit a line, RFC 2047's encoded
// words, so that nothing of the text is cut.
std::string EncodedHeader(const std::string& name, const std::string& text)
{
    const std::string line = HeaderText(text);
    std::string folded;
    if (IsPlainAscii(line) && FoldAtSpaces(line, name.size() + 2, folded))
        return name + ": " + folded + "\r\n";
    return name + ": " + EncodedWords(line) + "\r\n";
}

// A name inside quotes: no quote or backslash in it.
std::string QuotedName(const std::string& name)
{
    std::string quoted = HeaderText(name);
    for (char& c : quoted)
        if (c == '"' || c == '\\')
            c = '_';
    return quoted;
}

std::string Base64Lines(const std::vector<uint8_t>& bytes)
{
    const std::string encoded =
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()))
            .toBase64()
            .toStdString();
    std::string lines;
    for (size_t i = 0; i < encoded.size(); i += 76)
        lines += encoded.substr(i, 76) + "\r\n";
    return lines;
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes)
{
    if (path.empty() || path[0] != '/')
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

bool cProgramMailTransport::IsPlainAddress(const std::string& address)
{
    if (address.empty() || address[0] == '-' || address.find('@') == std::string::npos)
        return false;
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7F || c == '<' || c == '>' || c == '"' || c == ',' || c == ';')
            return false;
    return true;
}

std::string cProgramMailTransport::BuildMessage(const std::string& recipient, const std::string& subject,
                                                const std::string& text, const std::vector<cAttachment>& attachments)
{
    std::string message = "To: " + recipient + "\r\n" + EncodedHeader("Subject", subject) + "MIME-Version: 1.0\r\n";
    const std::string body = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                             Base64Lines(std::vector<uint8_t>(text.begin(), text.end()));
    if (attachments.empty())
        return message + body;
    message += std::string("Content-Type: multipart/mixed; boundary=\"") + kBoundary + "\"\r\n\r\n";
    message += std::string("--") + kBoundary + "\r\n" + body;
    for (const cAttachment& attachment : attachments) {
        message += std::string("--") + kBoundary + "\r\n";
        message += "Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n";
        message += "Content-Disposition: attachment; filename=\"" + QuotedName(attachment.name) + "\"\r\n\r\n";
        message += Base64Lines(attachment.bytes);
    }
    return message + "--" + kBoundary + "--\r\n";
}

uint32_t cProgramMailTransport::SendDocuments(const std::string& delimiter, const std::string& paths,
                                              const std::string& names)
{
    const std::vector<std::string> files = SplitMailList(paths, delimiter);
    const std::vector<std::string> titles = SplitMailList(names, delimiter);
    std::vector<cAttachment> attachments;
    for (size_t i = 0; i < files.size(); ++i) {
        cAttachment attachment{i < titles.size() ? BaseName(titles[i]) : BaseName(files[i]), {}};
        if (!ReadWhole(files[i], attachment.bytes))
            return kMailAttachmentMissing;
        attachments.push_back(std::move(attachment));
    }
    if (!IsPlainAddress(recipient_))
        return kMailBadRecipient;
    return Deliver(BuildMessage(recipient_, "", "", attachments));
}

uint32_t cProgramMailTransport::SendNote(uint32_t, const std::string& subject, const std::string& note, uint32_t)
{
    if (!IsPlainAddress(recipient_))
        return kMailBadRecipient;
    return Deliver(BuildMessage(recipient_, subject, MailUtf8(note), {}));
}

uint32_t cProgramMailTransport::Deliver(const std::string& message) const
{
    return RunProgram(program_.c_str(), {"-i", "--", recipient_}, message, kDeliveryTimeoutMs) == 0 ? kMailSuccess
                                                                                                    : kMailFailure;
}
