// Reading back what a test printed to PDF, with poppler's command-line
// tools (pdfinfo, pdftotext, pdfimages, pdftoppm): the page count, each
// page's size in points and each page's text, the title, and a page as a
// picture.
#pragma once

#include <string>
#include <vector>

namespace testkit {

struct PdfPage {
    double width = 0;   // points
    double height = 0;
    std::string text;
};

// The file's pages; none when the file is not a PDF the tools can read.
std::vector<PdfPage> ReadPdf(const std::string& path);
// The title in the file's information; empty when it has none.
std::string ReadPdfTitle(const std::string& path);
// The page (from 1) as a PNG picture at the path ending in ".png"
// (pdftoppm), for a person to look at; false when it could not be made.
bool WritePdfPageImage(const std::string& path, int page, const std::string& pngPath);
// The images the file's pages draw (pdfimages); -1 when it cannot be read.
int CountPdfImages(const std::string& path);

}  // namespace testkit
