/*
 * Holds one host string, checks each replacement and builds the policy URL from it on every call,
 * so a changed host shows in the next link opened.
 */
#include "menus/PrivacyPolicyLink.h"

#include <cctype>

namespace ff {

namespace {
std::string& address() {
    // Built on first use, so the default is there however early the address is asked for.
    static std::string a = kDefaultPrivacyPolicyAddress;
    return a;
}

bool validHost(const std::string& h) {
    if (h.empty() || h.front() == '.' || h.front() == '-' || h.front() == ':') return false;
    bool port = false;
    for (char c : h) {
        if (c == ':') {
            if (port) return false;
            // From here only digits pass: "host:8080" is accepted, "host:80a" and "a:1:2" are
            // refused.
            port = true;
        } else if (port ? !std::isdigit(static_cast<unsigned char>(c))
                        : !(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) {
            return false;
        }
    }
    // A colon with no port after it, as in "host:", is refused.
    return h.back() != ':';
}
}  // namespace

std::string privacyPolicyUrl() { return "https://" + address() + "/policy.php"; }

const std::string& privacyPolicyAddress() { return address(); }

bool setPrivacyPolicyAddress(const std::string& host) {
    if (!validHost(host)) return false;
    address() = host;
    return true;
}

}  // namespace ff
