// Test support: the members of a database as the engine's entry requests
// make them: the administrator "Admin" (password "Secret1", every right)
// and the clerk "Clerk" ("Ledger"), who may add, change and delete single
// records only (or has the permission flags given), in a group "Staff" to
// which one field is hidden.
#pragma once

#include "platform/ksdbeng/Engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace testkit {

inline void MakeAdminAndClerk(eng::SessionNumber sn, eng::FieldId hidden, const std::string& clerkFlags = "0001001")
{
    auto entry = [&](uint16_t operation, auto&& fill) {
        eng::EntryRequest request;
        request.SetOperation(operation);
        fill(request);
        EXPECT_EQ(eng::EngRequestEntry(sn, &request), 0) << operation;
        return request;
    };
    entry(eng::entryop::kBegin, [](eng::EntryRequest&) {});
    const uint8_t group = entry(eng::entryop::kCreateGroup, [](eng::EntryRequest& r) {
                              std::string("Staff").copy(r.GroupName(), eng::EntryRequest::kGroupNameSize - 1);
                          }).Slot();
    entry(eng::entryop::kSetFieldState, [&](eng::EntryRequest& r) {
        r.SetSlot(group);
        r.SetArgument(uint16_t(hidden));
        r.SetValue(eng::entries::kHidden);
    });
    auto member = [&](const std::string& name, const std::string& password, const std::string& flags, uint8_t slot) {
        entry(eng::entryop::kCreate, [&](eng::EntryRequest& r) {
            name.copy(r.Name(), eng::EntryRequest::kNameSize - 1);
            password.copy(reinterpret_cast<char*>(r.Data()), eng::entries::kPasswordBytes - 1);
            for (size_t flag = 0; flag < flags.size(); ++flag)
                r.Data()[eng::entries::kPermissionFlags + flag] = flags[flag] == '1';
            r.Data()[eng::entries::kGroupByte] = slot;
        });
    };
    member("Admin", "Secret1", "1111111", 0);
    member("Clerk", "Ledger", clerkFlags, group);
    entry(eng::entryop::kCommit, [](eng::EntryRequest&) {});
}

}  // namespace testkit
