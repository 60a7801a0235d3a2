// The keys of section "Kestrel" in the order they are read and written:
// NetworkID, MaximizeOnStartup, ShowStatusBar, FieldSortOrder,
// DOSAccelerators, Units, DefaultFont, DefaultPath, DefaultUserID,
// DefaultPassword (read only; kept in the secret store), DivisionsPerUnit,
// SnapToGrid, SnapToFontHeight, ShowGrid, ShowRulers, then WindowLeft,
// WindowTop, WindowWidth and WindowHeight once the main window's place is
// known.
#include "core/Preferences.h"

#include "core/Constants.h"
#include "core/IniProfile.h"
#include "platform/ksscl/Application.h"
#include "platform/ksscl/Port.h"
#include "platform/kssclutl/Module.h"
#include "platform/kssclutl/Profile.h"
#include "platform/kssclutl/Stream.h"
#include "platform/secret/SecretStore.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr const char* kSection = "Kestrel";
constexpr const char* kNetworkId = "NetworkID";
constexpr const char* kDefaultFont = "DefaultFont";
constexpr const char* kDefaultPath = "DefaultPath";
constexpr const char* kDefaultUserId = "DefaultUserID";
constexpr const char* kDefaultPassword = "DefaultPassword";

struct NumberKey {
    const char* key;
    int16_t cPreferences::*field;
    uint16_t offset;  // in the defaults record
};

// The numbers before DefaultFont and after DefaultPassword.
constexpr NumberKey kLeadingNumbers[] = {
    {"MaximizeOnStartup", &cPreferences::MaximizeOnStartup, kDefaultsMaximizeOnStartup},
    {"ShowStatusBar", &cPreferences::ShowStatusBar, kDefaultsShowStatusBar},
    {"FieldSortOrder", &cPreferences::FieldSortOrder, kDefaultsFieldSortOrder},
    {"DOSAccelerators", &cPreferences::DOSAccelerators, kDefaultsDosAccelerators},
    {"Units", &cPreferences::Units, kDefaultsUnits},
};
constexpr NumberKey kGridNumbers[] = {
    {"DivisionsPerUnit", &cPreferences::DivisionsPerUnit, kDefaultsDivisionsPerUnit},
    {"SnapToGrid", &cPreferences::SnapToGrid, kDefaultsSnapToGrid},
    {"SnapToFontHeight", &cPreferences::SnapToFontHeight, kDefaultsSnapToFontHeight},
    {"ShowGrid", &cPreferences::ShowGrid, kDefaultsShowGrid},
    {"ShowRulers", &cPreferences::ShowRulers, kDefaultsShowRulers},
};

// The main window's place has no value in the defaults record: a missing
// key is 0, and a width of 0 means that no place is kept.
constexpr std::pair<const char*, int16_t cPreferences::*> kWindowNumbers[] = {
    {"WindowLeft", &cPreferences::WindowLeft},
    {"WindowTop", &cPreferences::WindowTop},
    {"WindowWidth", &cPreferences::WindowWidth},
    {"WindowHeight", &cPreferences::WindowHeight},
};

int16_t RecordNumber(const cPreferencesDefaults& record, uint16_t offset)
{
    return int16_t(record[offset] | record[offset + 1] << 8);
}

// A text of the record: up to its zero, within its field.
cString RecordText(const cPreferencesDefaults& record, uint16_t offset, uint16_t size)
{
    const char* text = reinterpret_cast<const char*>(record.data() + offset);
    return cString(std::string(text, strnlen(text, size)));
}

cString ReadText(const cProfile& profile, const char* key, const cString& fallback)
{
    cString value;
    return profile.ReadString(kSection, key, value) ? value : fallback;
}

}  // namespace

cPreferences::cPreferences(cIniProfile* profile, cApplication* application)
    : profile_(profile), application_(application)
{
    if (IniFileExists(*profile_))
        Read();
    else
        CreateDefaults();
}

void cPreferences::LoadDefaults(cPreferencesDefaults& record) const
{
    cResourceStream resource(application_ ? application_->GetResourceLibrary() : nullptr, kDefaultsResourceNumber,
                             kDefaultsResourceType);
    resource.Read(record.data(), uint32_t(record.size()));

    int32_t measure = 0;
    if (!cProfile(kProfileSystem).ReadInt("intl", "iMeasure", measure))
        measure = 1;
    const int16_t units = measure == 0 ? kUnitCentimetre : kUnitInch;
    record[kDefaultsUnits] = uint8_t(units);
    record[kDefaultsUnits + 1] = 0;

    cFilePath directory(cProfile::GetDataDirectory().Text(), kPathDirectory);
    NormalizeDirectory(directory);
    const std::string path = directory.GetFullPath().Bytes().substr(0, kDefaultsLongText - 1);
    std::memset(record.data() + kDefaultsPath, 0, kDefaultsLongText);
    std::memcpy(record.data() + kDefaultsPath, path.data(), path.size());
}

void cPreferences::Read()
{
    cPreferencesDefaults record;
    LoadDefaults(record);
    const cProfile& profile = *profile_;
    auto readNumbers = [&](const auto& keys) {
        for (const NumberKey& number : keys) {
            int32_t value = 0;
            this->*number.field =
                profile.ReadInt(kSection, number.key, value) ? int16_t(value) : RecordNumber(record, number.offset);
        }
    };
    networkId_ = ReadText(profile, kNetworkId, RecordText(record, kDefaultsNetworkId, kDefaultsShortText));
    readNumbers(kLeadingNumbers);
    SetFontFromText(ReadText(profile, kDefaultFont, RecordText(record, kDefaultsFont, kDefaultsLongText)));
    defaultPath_.SetFromText(
        ReadText(profile, kDefaultPath, RecordText(record, kDefaultsPath, kDefaultsLongText)).Text(),
        kPathDirectory);
    defaultUserId_ = ReadText(profile, kDefaultUserId, RecordText(record, kDefaultsUserId, kDefaultsShortText));

    cString password;
    if (!GetSecretStore().Get(kDefaultPassword, password)) {
        if (profile.ReadString(kSection, kDefaultPassword, password))
            UnscramblePassword(password);
        else
            password = RecordText(record, kDefaultsPassword, kDefaultsShortText);
    }
    defaultPassword_ = password;

    readNumbers(kGridNumbers);
    // Grid divisions below one would divide the unit by zero (or flip it).
    if (DivisionsPerUnit < 1)
        DivisionsPerUnit = RecordNumber(record, kDefaultsDivisionsPerUnit);
    for (const auto& [key, field] : kWindowNumbers) {
        int32_t value = 0;
        this->*field = profile.ReadInt(kSection, key, value) ? int16_t(value) : 0;
    }
}

void cPreferences::CreateDefaults()
{
    cPreferencesDefaults record;
    LoadDefaults(record);
    TakeNumbers(record);
    networkId_ = RecordText(record, kDefaultsNetworkId, kDefaultsShortText);
    defaultUserId_ = RecordText(record, kDefaultsUserId, kDefaultsShortText);
    defaultPassword_ = RecordText(record, kDefaultsPassword, kDefaultsShortText);
    SetFontFromText(RecordText(record, kDefaultsFont, kDefaultsLongText));
    defaultPath_.SetFromText(RecordText(record, kDefaultsPath, kDefaultsLongText).Text(), kPathDirectory);
    Write();
}

void cPreferences::TakeNumbers(const cPreferencesDefaults& record)
{
    for (const NumberKey& number : kLeadingNumbers)
        this->*number.field = RecordNumber(record, number.offset);
    for (const NumberKey& number : kGridNumbers)
        this->*number.field = RecordNumber(record, number.offset);
}

void cPreferences::Write()
{
    cProfile& profile = *profile_;
    auto writeNumbers = [&](const auto& keys) {
        for (const NumberKey& number : keys)
            profile.WriteNumber(kSection, number.key, this->*number.field);
    };
    profile.WriteString(kSection, kNetworkId, networkId_.Text());
    writeNumbers(kLeadingNumbers);
    cString font(defaultFont_.GetFace());
    font.Append(',').Append(std::to_string(PixelsToPoints(defaultFont_.GetPixelHeight())).c_str());
    font.Append(',').Append(std::to_string(unsigned(defaultFont_.GetStyle())).c_str());
    profile.WriteString(kSection, kDefaultFont, font.Text());
    profile.WriteString(kSection, kDefaultPath, defaultPath_.GetFullPath().Text());
    profile.WriteString(kSection, kDefaultUserId, defaultUserId_.Text());

    // The store answering no entry reads as the empty password (the one the
    // defaults record ships with), so an empty password needs no entry. The
    // key leaves the file only once the store holds the password.
    cSecretStore& secrets = GetSecretStore();
    auto storeHolds = [&] {
        cString stored;
        return secrets.Get(kDefaultPassword, stored) ? stored == defaultPassword_ : defaultPassword_.IsEmpty();
    };
    if (!storeHolds())
        secrets.Set(kDefaultPassword, defaultPassword_.Text());
    if (storeHolds())
        profile.RemoveKey(kSection, kDefaultPassword);

    writeNumbers(kGridNumbers);
    if (WindowWidth > 0)
        for (const auto& [key, field] : kWindowNumbers)
            profile.WriteNumber(kSection, key, this->*field);
}

void cPreferences::GetStartDirectory(cFilePath& path) const
{
    if (defaultPath_.DirectoryExists()) {
        path = defaultPath_;
        return;
    }
    path.SetFromText(cProfile::GetDataDirectory().Text(), kPathDirectory);
    if (!path.DirectoryExists())
        path.SetFromText(ProgramDirectory().Text(), kPathDirectory);
    NormalizeDirectory(path);
}

void cPreferences::SetDefaultPath(const cFilePath& path)
{
    defaultPath_ = path;
    NormalizeDirectory(defaultPath_);
}

// A directory path of the framework ends in its separator, the root
// included, so the normal form is the full path as a directory.
void cPreferences::NormalizeDirectory(cFilePath& path)
{
    path.SetFromText(path.GetFullPath().Text(), kPathDirectory);
}

// The quotient first, then the product, truncated toward zero.
int16_t cPreferences::PointsToPixels(int16_t points)
{
    const double y = cPort::PixelsPerInch();
    return int16_t(std::trunc(points * (y / 72.0) + 0.5));
}

int16_t cPreferences::PixelsToPoints(int16_t pixels)
{
    const double y = cPort::PixelsPerInch();
    return int16_t(std::trunc(pixels * (72.0 / y) + 0.5));
}

void cPreferences::UnscramblePassword(cString& text)
{
    for (int32_t i = 0; i < text.Length(); ++i)
        text.SetCharAt(i, char(~uint8_t(text.CharAt(i))));
}

void cPreferences::SetFontFromText(const cString& text)
{
    // A missing size or style counts as 0.
    const std::vector<cString> parts = text.Split(',');
    const cString face = parts.empty() ? cString() : parts[0];
    const int16_t points = parts.size() > 1 ? parts[1].ToInt() : 0;
    const int16_t style = parts.size() > 2 ? parts[2].ToInt() : 0;
    defaultFont_ = cFont(face.Text(), PointsToPixels(points), uint8_t(style));
}

cString cPreferences::ProgramDirectory() const
{
    const cModule* module = application_ ? application_->GetModule() : nullptr;
    return module ? cString(module->GetModulePath()) : cString(".");
}
