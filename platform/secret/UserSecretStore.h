// The user's protected store of secrets: the desktop's secret service when
// one answers when the store is first asked for, else the file "secrets"
// that only the user can read in the user's settings directory (the
// framework's profile directory).
#pragma once

#include "platform/secret/SecretStore.h"

cSecretStore& GetUserSecretStore();
