// The object classes the desktop offers, in place of the registration
// database's servers: each class is a kind of document the desktop has a
// program for, named by a key, a readable description, the file extension
// its data is handed over with, and its verbs. Verb 0 opens the object; the
// others are listed in the object's menu.
//
// "Package" is always there: it wraps any file whose kind no class claims,
// kept as opaque bytes and handed over under its own name's extension only
// when that extension belongs to a class.
#pragma once

#include "platform/kssclutl/Replaceable.h"

#include <string>
#include <vector>

struct cObjectClass {
    std::string className;
    std::string description;
    std::string extension;  // without the dot; empty for the package
    std::vector<std::string> verbs;  // verb n is verbs[n]; verb 0 opens
};

using cObjectClassTable = const std::vector<cObjectClass>* (*)();

// The classes in the order the desktop lists them (tests install their own).
const std::vector<cObjectClass>& ObjectClasses();
cObjectClassTable SetObjectClasses(cObjectClassTable table);

// The class of that key (compared without regard to case), or none.
const cObjectClass* FindObjectClass(const std::string& className);
// The class whose extension the file name ends with, or none.
const cObjectClass* FindClassForFile(const std::string& fileName);

inline constexpr const char* kPackageClass = "Package";
