// Where the privacy-policy page lives: "https://" + the address + "/policy.php". The address is one
// setting shared by the settings panel and the privacy notice.
#pragma once

#include <string>

namespace ff {

inline constexpr const char* kDefaultPrivacyPolicyAddress = "fistfall.example";

// The page's full address.
std::string privacyPolicyUrl();
const std::string& privacyPolicyAddress();
// A host name, optionally with a port: letters, digits, '.', '-' and one ':' port. Anything else (a path,
// a query, spaces, another scheme) is refused and the address stays as it was; returns whether it took.
bool setPrivacyPolicyAddress(const std::string& host);

}  // namespace ff
