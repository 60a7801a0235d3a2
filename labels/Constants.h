// The numbers of mailing labels: stream records, the label-type file's
// layout and the shapes and fill orders of labels.
#pragma once

#include <cstdint>

enum : uint16_t {
    kStreamIdLabelGeometry = 59536,
    kLabelGeometryVersion = 2,
};

// Label shapes: oval, or anything else for rectangular (1 when made).
enum : uint16_t {
    kLabelShapeRectangle = 1,
    kLabelShapeOval = 2,
};

// The order in which labels fill a sheet.
enum : uint16_t {
    kLabelFillDown = 0,    // down each column, columns left to right
    kLabelFillAcross = 1,  // across each row, rows top to bottom
};

// The label-type file: an 8-byte header, then per type a 35-byte directory
// entry (33-byte name, 16-bit record length) and the 102-byte record.
inline constexpr uint32_t kLabelTypeHeaderSize = 8;
inline constexpr uint32_t kLabelTypeNameSize = 33;
inline constexpr uint32_t kLabelTypeNameMaxLength = kLabelTypeNameSize - 1;
inline constexpr uint32_t kLabelTypeEntrySize = kLabelTypeNameSize + 2;
inline constexpr uint32_t kLabelInfoSize = 102;
inline constexpr uint32_t kLabelTypeSlotSize = kLabelTypeEntrySize + kLabelInfoSize;
inline constexpr uint8_t kLabelTypeMarker = 0x1A;
inline constexpr char kLabelTypeSignature[] = "KSML";
// The file's name: string 10 of group 1000.
inline constexpr int16_t kLabelTypeNameGroup = 1000;
inline constexpr uint16_t kLabelTypeFileName = 10;
// The caption of the label task's kind and the name of new labels (group
// 6000).
inline constexpr uint16_t kTextLabelsKind = 40;
inline constexpr uint16_t kTextNewLabelsName = 43;
// The label type lists' entry for a size of the user's own.
inline constexpr uint16_t kTextCustomSize = 30;
// The problems of the label-type file: message 10 x the problem's value.
inline constexpr int16_t kLabelTypeMessageGroup = 1030;
// Removing a type moves the types after it forward this many bytes at a time.
inline constexpr uint32_t kLabelTypeMoveChunk = 512;

// Messages of group 1020: the refusals and questions of a label run.
inline constexpr int16_t kLabelMessageGroup = 1020;
enum : uint16_t {
    kMessageNoRecords = 60,
    kMessageNoLabelFits = 70,
    kMessageMarginsInsidePrinter = 80,
    kMessageStartBeyondSheet = 90,
    kMessageFieldsBelowLabel = 110,
};

// The label designer's commands.
enum : uint16_t {
    kCmdLabelSize = 0x2301,
    kCmdLabelTypes = 0x2302,
    kCmdLabelOptions = 0x2303,
    kCmdSlideMarkers = 0x2206,
    kCmdSlideSettings = 0x240C,
    // The format of the selected fields of one type: other types, number,
    // money, date, time.
    kCmdFormatOtherFields = 0x2C1F,
    kCmdFormatNumberFields = 0x2C20,
    kCmdFormatMoneyFields = 0x2C21,
    kCmdFormatDateFields = 0x2C22,
    kCmdFormatTimeFields = 0x2C23,
};
// The label designer's own tool bar set, accelerator table and menu groups:
// the designers' edit, arrange and format groups with the label group.
inline constexpr uint16_t kLabelToolBarSet = 500;
inline constexpr uint16_t kLabelAccelerators = 160;
inline constexpr uint16_t kLabelMenuGroups[] = {0x4200, 0x2300, 0x2100, 0x5000, 0x5100,
                                                0x2400, 0x5200, 0x5250, 0x5300, 0x2C00};
// The clipboard format that renders the label's outline: left, top, right
// and bottom (32-bit each), in pixels.
inline constexpr uint16_t kRenderLabelOutline = 7;
// The field types of those commands; kOtherFieldTypes stands for every
// type that is none of the four.
inline constexpr uint16_t kOtherFieldTypes = 0x70;
// The designer's help context.
inline constexpr uint32_t kLabelDesignHelp = 10060;
// Message 50 of group 1020: objects a label cannot print were removed.
inline constexpr uint16_t kMessageInvalidFieldsRemoved = 50;
