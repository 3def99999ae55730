/*
 * Builds throwaway X.509 certificates in memory with OpenSSL, so that a TLS server on loopback can
 * be verified against an authority made for the run. The constructor makes a P-256 key and a
 * self-signed root; Sign makes a fresh key and a certificate that the root's key signs. Save
 * writes the root as PEM for a client to load as its trust store.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <memory>
#include <utility>

namespace velmora {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

/// A certificate authority made here, which signs certificates for 127.0.0.1.
class Authority {
public:
    explicit Authority(const char* name) : _key(NewKey()), _certificate(Make(name, _key.get(), nullptr, nullptr)) {}

    /// One that ran out an hour ago, when asked; one that names its host only as its common name, without
    /// `alternativeNames`.
    std::pair<Certificate, Key> Sign(bool expired = false, const char* alternativeNames = "IP:127.0.0.1") const {
        auto key = NewKey();
        auto certificate = Make("127.0.0.1", key.get(), _key.get(), _certificate.get(), expired, alternativeNames);
        return {std::move(certificate), std::move(key)};
    }

    // Writes the certificate alone; the private key is not put in the file.
    void Save(const std::filesystem::path& file) const {
        const std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new_file(file.c_str(), "w"), BIO_free);
        PEM_write_bio_X509(out.get(), _certificate.get());
    }

private:
    static Key NewKey() { return {EVP_EC_gen("P-256"), EVP_PKEY_free}; }

    /// Self-signed when there is no issuer.
    static Certificate Make(const char* name, EVP_PKEY* key, EVP_PKEY* issuerKey, X509* issuer, bool expired = false,
                            const char* alternativeNames = "IP:127.0.0.1") {
        Certificate certificate(X509_new(), X509_free);
        X509* made = certificate.get();
        static long serial = 1;
        // The field counts from zero, so 2 means X.509 v3, the version that allows the extensions
        // added below.
        X509_set_version(made, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(made), ++serial);
        // Valid from an hour ago until an hour ahead; when expired, from two hours ago until one
        // hour ago.
        X509_gmtime_adj(X509_getm_notBefore(made), expired ? -7200 : -3600);
        X509_gmtime_adj(X509_getm_notAfter(made), expired ? -3600 : 3600);
        X509_set_pubkey(made, key);
        X509_NAME* subject = X509_get_subject_name(made);
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name), -1, -1,
                                   0);
        X509_set_issuer_name(made, issuer ? X509_get_subject_name(issuer) : subject);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, issuer ? issuer : made, made, nullptr, nullptr, 0);
        const auto extend = [&](int id, const char* value) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
            // Adds a copy, so the extension made here is still ours to free.
            X509_add_ext(made, extension, -1);
            X509_EXTENSION_free(extension);
        };
        if (issuer) {
            if (alternativeNames) extend(NID_subject_alt_name, alternativeNames);
            extend(NID_basic_constraints, "critical,CA:FALSE");
        } else {
            extend(NID_basic_constraints, "critical,CA:TRUE");
            extend(NID_key_usage, "critical,keyCertSign,cRLSign");
        }
        // Comes last, since the signature covers every field and extension set above.
        X509_sign(made, issuerKey ? issuerKey : key, EVP_sha256());
        return certificate;
    }

    // Must stay declared before the certificate: members are initialized in this order, and the
    // constructor signs with this key.
    Key _key;
    Certificate _certificate;
};

}  // namespace velmora
