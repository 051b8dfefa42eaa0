// FFmpeg's https support calls GnuTLS directly; these definitions stand in for the library's
// own. A start loads neither GnuTLS nor what it brings (its certificate store, PKCS#11 and seven
// more libraries, with their initialisers); the first https stream or playlist does. Without
// the library every call fails as GnuTLS's own do, and the stream ends "Connection failed".
#include "ondemand/OnDemandLibrary.h"

#include <gnutls/gnutls.h>
#include <gnutls/x509.h>

namespace {

// Checks the headers at compile time: the function types used for the calls come from them and
// must match the ABI of the soname opened below.
static_assert(GNUTLS_VERSION_MAJOR == 3, "libgnutls.so.30 is GnuTLS 3");

// GnuTLS error codes are negative, so this reads as a failure also where zero means success or a
// positive result is a count.
constexpr int kUnavailable = GNUTLS_E_INTERNAL_ERROR;

// The first call to any function below opens the library, whichever that is; the static is
// initialised once, also with several threads. A failed open is kept as well: the handle stays
// null for the rest of the run and is not tried again.
const TOnDemandLibrary& Gnutls() {
    static const TOnDemandLibrary library("libgnutls.so.30");
    return library;
}

} // namespace

// Declares a static `real` inside the calling function, so each definition needs its own use of it
// before forwarding. The name serves twice: as text for the lookup and, through decltype, as the
// pointer's type. The lookup goes through the library's handle and so finds the library's
// function, not the definition of the same name here. It is null also when the library is there
// but lacks that function.
#define VYRENTA_GNUTLS(name) VYRENTA_ON_DEMAND(Gnutls(), name)

int gnutls_global_init(void) {
    VYRENTA_GNUTLS(gnutls_global_init);
    return real ? real() : kUnavailable;
}

void gnutls_global_deinit(void) {
    VYRENTA_GNUTLS(gnutls_global_deinit);
    // There is no result to fail with, so without the library this does nothing. The handle stays
    // open afterwards, so pointers already looked up remain valid.
    if (real)
        real();
}

int gnutls_init(gnutls_session_t* session, unsigned int flags) {
    VYRENTA_GNUTLS(gnutls_init);
    // Without the library the session pointer is not written; the return value alone tells the
    // caller that there is no session.
    return real ? real(session, flags) : kUnavailable;
}

void gnutls_deinit(gnutls_session_t session) {
    VYRENTA_GNUTLS(gnutls_deinit);
    if (real)
        real(session);
}

int gnutls_set_default_priority(gnutls_session_t session) {
    VYRENTA_GNUTLS(gnutls_set_default_priority);
    return real ? real(session) : kUnavailable;
}

int gnutls_server_name_set(gnutls_session_t session, gnutls_server_name_type_t type,
                           const void* name, size_t nameLength) {
    VYRENTA_GNUTLS(gnutls_server_name_set);
    return real ? real(session, type, name, nameLength) : kUnavailable;
}

int gnutls_credentials_set(gnutls_session_t session, gnutls_credentials_type_t type,
                           void* credentials) {
    VYRENTA_GNUTLS(gnutls_credentials_set);
    return real ? real(session, type, credentials) : kUnavailable;
}

int gnutls_certificate_allocate_credentials(gnutls_certificate_credentials_t* credentials) {
    VYRENTA_GNUTLS(gnutls_certificate_allocate_credentials);
    // As in gnutls_init, the fallback leaves the output pointer as it was.
    return real ? real(credentials) : kUnavailable;
}

void gnutls_certificate_free_credentials(gnutls_certificate_credentials_t credentials) {
    VYRENTA_GNUTLS(gnutls_certificate_free_credentials);
    if (real)
        real(credentials);
}

int gnutls_certificate_set_x509_system_trust(gnutls_certificate_credentials_t credentials) {
    VYRENTA_GNUTLS(gnutls_certificate_set_x509_system_trust);
    // Success is the number of certificates loaded, so zero would look like an empty store rather
    // than a failure.
    return real ? real(credentials) : kUnavailable;
}

int gnutls_certificate_set_x509_trust_file(gnutls_certificate_credentials_t credentials,
                                           const char* caFile, gnutls_x509_crt_fmt_t type) {
    VYRENTA_GNUTLS(gnutls_certificate_set_x509_trust_file);
    return real ? real(credentials, caFile, type) : kUnavailable;
}

int gnutls_certificate_set_x509_key_file(gnutls_certificate_credentials_t credentials,
                                         const char* certFile, const char* keyFile,
                                         gnutls_x509_crt_fmt_t type) {
    VYRENTA_GNUTLS(gnutls_certificate_set_x509_key_file);
    return real ? real(credentials, certFile, keyFile, type) : kUnavailable;
}

void gnutls_certificate_set_verify_flags(gnutls_certificate_credentials_t credentials,
                                         unsigned int flags) {
    VYRENTA_GNUTLS(gnutls_certificate_set_verify_flags);
    // The flags are dropped without the library; the failure shows in the calls that return a
    // result.
    if (real)
        real(credentials, flags);
}

int gnutls_certificate_verify_peers2(gnutls_session_t session, unsigned int* status) {
    VYRENTA_GNUTLS(gnutls_certificate_verify_peers2);
    // The fallback does not write the status, so a caller must look at the return value first.
    // Zero here would claim that the check had been carried out.
    return real ? real(session, status) : kUnavailable;
}

gnutls_certificate_type_t gnutls_certificate_type_get(gnutls_session_t session) {
    VYRENTA_GNUTLS(gnutls_certificate_type_get);
    // The result is a certificate type and not an error code, so kUnavailable has no place here.
    return real ? real(session) : GNUTLS_CRT_UNKNOWN;
}

const gnutls_datum_t* gnutls_certificate_get_peers(gnutls_session_t session,
                                                   unsigned int* listSize) {
    VYRENTA_GNUTLS(gnutls_certificate_get_peers);
    if (real)
        return real(session, listSize);
    // Keeps the count in step with the null list, so a loop over it runs zero times.
    if (listSize)
        *listSize = 0;
    return nullptr;
}

int gnutls_x509_crt_init(gnutls_x509_crt_t* certificate) {
    VYRENTA_GNUTLS(gnutls_x509_crt_init);
    return real ? real(certificate) : kUnavailable;
}

void gnutls_x509_crt_deinit(gnutls_x509_crt_t certificate) {
    VYRENTA_GNUTLS(gnutls_x509_crt_deinit);
    if (real)
        real(certificate);
}

int gnutls_x509_crt_import(gnutls_x509_crt_t certificate, const gnutls_datum_t* data,
                           gnutls_x509_crt_fmt_t format) {
    VYRENTA_GNUTLS(gnutls_x509_crt_import);
    return real ? real(certificate, data, format) : kUnavailable;
}

// Without the library no name matches.
unsigned gnutls_x509_crt_check_hostname(gnutls_x509_crt_t certificate, const char* hostname) {
    VYRENTA_GNUTLS(gnutls_x509_crt_check_hostname);
    // Here kUnavailable would be wrong: any value but zero means that the name matches.
    return real ? real(certificate, hostname) : 0;
}

void gnutls_transport_set_ptr(gnutls_session_t session, gnutls_transport_ptr_t pointer) {
    VYRENTA_GNUTLS(gnutls_transport_set_ptr);
    // Like the two setters below, this cannot report a failure; gnutls_handshake does so later.
    if (real)
        real(session, pointer);
}

void gnutls_transport_set_pull_function(gnutls_session_t session, gnutls_pull_func pull) {
    VYRENTA_GNUTLS(gnutls_transport_set_pull_function);
    if (real)
        real(session, pull);
}

void gnutls_transport_set_push_function(gnutls_session_t session, gnutls_push_func push) {
    VYRENTA_GNUTLS(gnutls_transport_set_push_function);
    if (real)
        real(session, push);
}

int gnutls_handshake(gnutls_session_t session) {
    VYRENTA_GNUTLS(gnutls_handshake);
    // Fails even if the caller passed over the results of the setup calls, so no connection counts
    // as established without the library.
    return real ? real(session) : kUnavailable;
}

ssize_t gnutls_record_recv(gnutls_session_t session, void* data, size_t size) {
    VYRENTA_GNUTLS(gnutls_record_recv);
    // Zero would mean that the peer had closed the stream in good order; a negative value keeps a
    // missing library apart from a normal end.
    return real ? real(session, data, size) : kUnavailable;
}

ssize_t gnutls_record_send(gnutls_session_t session, const void* data, size_t size) {
    VYRENTA_GNUTLS(gnutls_record_send);
    // Success is the number of bytes taken, which the negative fallback cannot be mistaken for.
    return real ? real(session, data, size) : kUnavailable;
}

int gnutls_bye(gnutls_session_t session, gnutls_close_request_t how) {
    VYRENTA_GNUTLS(gnutls_bye);
    return real ? real(session, how) : kUnavailable;
}

// Every failure is fatal without the library.
int gnutls_error_is_fatal(int error) {
    VYRENTA_GNUTLS(gnutls_error_is_fatal);
    // Zero would tell a caller that it may try again, and a loop that repeats on such errors would
    // not end, as the library is not looked for a second time.
    return real ? real(error) : 1;
}

const char* gnutls_strerror(int error) {
    VYRENTA_GNUTLS(gnutls_strerror);
    // The code is ignored in the fallback, since the missing library is the cause whatever the
    // number. The text is a literal, so like GnuTLS's own strings it is not to be freed.
    return real ? real(error) : "the TLS library (libgnutls.so.30) is not available";
}
