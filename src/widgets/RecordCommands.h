#pragma once
// The record commands a data-entry form may offer to the shared shortcuts
// (Ctrl+S, Ctrl+N, Ctrl+D). A form overrides those that make sense for it; the
// others do nothing.
class RecordCommands {
public:
    virtual ~RecordCommands() = default;
    virtual void SaveRecord() {}
    virtual void NewRecord() {}
    virtual void DeleteRecord() {}
};
