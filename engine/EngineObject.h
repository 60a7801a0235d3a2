// The base of the objects that stand for something the engine holds (a
// session, a record): they own it, so they are neither copied nor assigned.
#pragma once

class cEngineObject {
public:
    virtual ~cEngineObject() = default;
    cEngineObject(const cEngineObject&) = delete;
    cEngineObject& operator=(const cEngineObject&) = delete;

protected:
    cEngineObject() = default;
};
