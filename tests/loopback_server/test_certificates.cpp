/*
 * Makes an authority, a server certificate signed by it and a self-signed stranger in memory, and
 * hands them out as PEM text. Make generates three keys, MakeCertificate fills in and signs each
 * certificate, and ToPem turns the results into strings. A failure at any step leaves ok false,
 * which callers must check before using the rest. GetTestCertificates runs this once and shares
 * the result for the life of the process.
 */
#include "loopback_server/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace kwal::testing {
namespace {

// Validity runs from one hour before creation to 30 days after it; the backdating tolerates small
// clock differences.
constexpr long kValidSeconds = 30L * 24 * 3600;
constexpr long kBackdateSeconds = 3600;

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// The context names issuer and subject because values such as "hash" and "keyid" are worked out
// from those certificates. X509_add_ext stores a copy, so the local extension is freed whether or
// not it was added.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) return false;
  const bool added = X509_add_ext(cert, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

// A certificate for `key` named `common_name`, signed by `issuer_key`
// (self-signed when `issuer` is null).
Cert MakeCertificate(EVP_PKEY* key, const char* common_name, long serial, X509* issuer, EVP_PKEY* issuer_key,
                     bool authority) {
  Cert cert(X509_new());
  if (cert == nullptr) return nullptr;
  // The field counts from zero: 2 means X.509 version 3, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -kBackdateSeconds);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidSeconds);
  // Must come before the extensions, as the subject key identifier is a hash of this key.
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("KWAL tests"),
                             -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common_name),
                             -1, -1, 0);
  X509* signer = issuer != nullptr ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  bool ok = AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
  if (authority) {
    ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
    ok = ok && AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    // Clients match the host they dialled against these names, so both the address and "localhost"
    // are listed.
    ok = ok && AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    ok = ok && AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    if (issuer != nullptr) ok = ok && AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid");
  }
  // Signing comes last because the signature covers every field set above. X509_sign returns the
  // signature's size, or 0 on failure.
  if (!ok || X509_sign(cert.get(), issuer_key != nullptr ? issuer_key : key, EVP_sha256()) == 0)
    return nullptr;
  return cert;
}

// Writes the certificate when there is one, otherwise the unencrypted private key; an empty string
// means failure. The text belongs to the BIO and is copied before that is freed.
std::string ToPem(X509* cert, EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  if (bio == nullptr) return {};
  const bool written = cert != nullptr
                           ? PEM_write_bio_X509(bio, cert) == 1
                           : PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  std::string pem;
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio, &data);
  if (written && length > 0) pem.assign(data, static_cast<std::size_t>(length));
  BIO_free(bio);
  return pem;
}

TestCertificates Make() {
  TestCertificates made;
  Key authority_key(EVP_EC_gen("P-256"));
  Key server_key(EVP_EC_gen("P-256"));
  Key stranger_key(EVP_EC_gen("P-256"));
  if (!authority_key || !server_key || !stranger_key) return made;
  Cert authority = MakeCertificate(authority_key.get(), "KWAL test authority", 1, nullptr, nullptr, true);
  if (!authority) return made;
  Cert server =
      MakeCertificate(server_key.get(), "127.0.0.1", 2, authority.get(), authority_key.get(), false);
  Cert stranger = MakeCertificate(stranger_key.get(), "127.0.0.1", 3, nullptr, nullptr, false);
  if (!server || !stranger) return made;
  made.authority = ToPem(authority.get(), nullptr);
  made.trusted_server = {ToPem(server.get(), nullptr), ToPem(nullptr, server_key.get())};
  made.stranger = {ToPem(stranger.get(), nullptr), ToPem(nullptr, stranger_key.get())};
  // ToPem reports failure only by an empty string, so every piece is checked.
  made.ok = !made.authority.empty() && !made.trusted_server.certificate.empty() &&
            !made.trusted_server.private_key.empty() && !made.stranger.certificate.empty() &&
            !made.stranger.private_key.empty();
  return made;
}

}  // namespace

const TestCertificates& GetTestCertificates() {
  // A function-local static is initialised once even when several threads call at the same time.
  static const TestCertificates certificates = Make();
  return certificates;
}

}  // namespace kwal::testing
