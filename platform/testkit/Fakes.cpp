// The fakes.
#include "platform/testkit/Fakes.h"

namespace testkit {

FakeClock::FakeClock(uint32_t start) : now_(start), previous_(SetTickSource(this)) {}
FakeClock::~FakeClock()
{
    SetTickSource(previous_);
}

FakeKeyboard::FakeKeyboard() : previous_(SetKeySource(this)) {}
FakeKeyboard::~FakeKeyboard()
{
    SetKeySource(previous_);
}

FakeClipboard::FakeClipboard() : previous_(SetClipboardStore(this)) {}
FakeClipboard::~FakeClipboard()
{
    SetClipboardStore(previous_);
}

bool FakeClipboard::Get(const std::string& type, cClipBytes& bytes) const
{
    auto it = data_.find(type);
    if (it == data_.end())
        return false;
    bytes = it->second;
    return true;
}

FakeFileChooser::FakeFileChooser() : previous_(SetFileChooser(this)) {}
FakeFileChooser::~FakeFileChooser()
{
    SetFileChooser(previous_);
}

bool FakeFileChooser::Choose(const Request& request, cString& path)
{
    requests_.push_back(request);
    while (!answers_.empty()) {
        const std::string answer = answers_.front();
        answers_.pop_front();
        if (answer.empty())
            return false;
        if (!request.validate || request.validate(cString(answer))) {
            path = cString(answer);
            return true;
        }
    }
    return false;
}

FakeSecretStore::FakeSecretStore() : previous_(SetSecretStore(this)) {}
FakeSecretStore::~FakeSecretStore()
{
    SetSecretStore(previous_);
}

bool FakeSecretStore::Get(const char* key, cString& value) const
{
    auto it = secrets_.find(key);
    if (it == secrets_.end())
        return false;
    value = it->second.c_str();
    return true;
}

}  // namespace testkit
