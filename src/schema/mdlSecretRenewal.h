#pragma once
// Secrets of the database saved before the installation key (each under its saving
// account's own key, so readable on that workstation alone) are protected again under
// the installation key by the workstation that can read them, at each start.
namespace mdlSecretRenewal {
// Renews every such secret this account can read and leaves the others to theirs.
// Stops at the first that cannot be protected (this workstation lacks the installation
// key). Shows nothing. The number renewed.
int RenewAccountSecrets();
}
