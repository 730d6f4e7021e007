#pragma once
// Certificates for the loopback HTTPS server, made once per test process: a
// test authority that clients are told to trust through a CA file, a server
// certificate for 127.0.0.1 and "localhost" signed by it, and a self-signed
// certificate for the same names that nobody trusts.

#include <string>

namespace kwal::testing {

struct PemPair {
  std::string certificate;
  std::string private_key;
};

struct TestCertificates {
  std::string authority;  // PEM of the test authority's certificate
  PemPair trusted_server;
  PemPair stranger;
  bool ok = false;
};

const TestCertificates& GetTestCertificates();

}  // namespace kwal::testing
