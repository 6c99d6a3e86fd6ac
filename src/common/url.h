#pragma once
// Splitting of full URLs into scheme, user information, host, port, path and query.

#include <string>

struct UrlParts {
    std::string scheme;    // before "://"; empty when there is none
    std::string user;      // user name before "@"
    std::string password;  // after ":" in the user information
    std::string host;
    std::string path;   // from the first "/" after the authority, "/" included; may be empty
    std::string query;  // after the first "?", without it
    int port = 0;       // 443 for "https" and "wss", 80 otherwise, unless the URL gives one
};

// Cuts at the first occurrence of each separator; validates and decodes nothing.
UrlParts parseUrl(std::string url);

// The address that a service is sent when the request goes to its path alone: "scheme://host:port"
// and the path, without the query (and without user information).
std::string urlWithoutQuery(const UrlParts& parts);
std::string urlWithoutQuery(const std::string& url);
