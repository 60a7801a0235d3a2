// Reading back what a test printed to PDF, with poppler's command-line
// tools (pdfinfo, pdftotext, pdfimages): the page count, each page's size in points
// and each page's text.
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
// The images the file's pages draw (pdfimages); -1 when it cannot be read.
int CountPdfImages(const std::string& path);

}  // namespace testkit
