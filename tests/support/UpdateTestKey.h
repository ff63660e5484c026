#pragma once
// A signing key of the tests' own for update manifests: while it lives, the program
// checks signatures with its public half instead of the built-in release key.
#include <QByteArray>

class UpdateTestKey {
public:
    UpdateTestKey();
    ~UpdateTestKey();
    UpdateTestKey(const UpdateTestKey&) = delete;
    UpdateTestKey& operator=(const UpdateTestKey&) = delete;

    QByteArray Sign(const QByteArray& data) const; // Base64 text, as served beside the manifest

private:
    QByteArray m_privateKey; // raw 32 bytes
    QByteArray m_previous;
};
