// A module whose resources are held in memory: filled by code, it stands in
// for the resource library wherever a test (or a caller with a few texts of
// its own) needs a module.
#pragma once

#include "platform/kssclutl/Module.h"

#include <map>
#include <utility>

class cMemoryModule : public cModule {
public:
    explicit cMemoryModule(std::string modulePath = std::string()) : modulePath_(std::move(modulePath)) {}

    void AddString(int16_t group, uint16_t number, std::string text);
    void AddData(uint16_t type, uint16_t number, std::vector<uint8_t> bytes);
    void AddNamedData(const std::string& typeName, uint16_t number, std::vector<uint8_t> bytes);
    void AddTemplate(cDialogTemplate dialog);
    void AddDataByName(uint16_t type, const std::string& name, std::vector<uint8_t> bytes);

    bool FindString(int16_t group, uint16_t number, std::string& text) const override;
    bool FindData(uint16_t type, uint16_t number, std::vector<uint8_t>& bytes) const override;
    bool FindNamedData(const std::string& typeName, uint16_t number, std::vector<uint8_t>& bytes) const override;
    bool FindTemplate(uint16_t number, cDialogTemplate& dialog) const override;
    bool FindDataByName(uint16_t type, const std::string& name, std::vector<uint8_t>& bytes) const override;
    std::string GetModulePath() const override { return modulePath_; }

private:
    std::string modulePath_;
    std::map<std::pair<int16_t, uint16_t>, std::string> strings_;
    std::map<std::pair<uint16_t, uint16_t>, std::vector<uint8_t>> data_;
    std::map<std::pair<std::string, uint16_t>, std::vector<uint8_t>> namedData_;
    std::map<uint16_t, cDialogTemplate> templates_;
    std::map<std::pair<uint16_t, std::string>, std::vector<uint8_t>> dataByName_;  // names upper-cased
};
