// The password file's box (src/core/config/SecretStore) calls libsodium; these definitions
// stand in for the library's own, so a start without a stored password never loads it. Without
// the library sodium_init fails, and the store refuses to read or write rather than keep the
// secret in clear; what needs no library (wiping, random bytes) still works.
#include "ondemand/OnDemandLibrary.h"

#include <sodium.h>
#include <string.h>
#include <sys/random.h>

namespace {

static_assert(SODIUM_LIBRARY_VERSION_MAJOR == 10, "libsodium.so.23 is libsodium 1.0 (ABI 10)");

const TOnDemandLibrary& Sodium() {
    static const TOnDemandLibrary library("libsodium.so.23");
    return library;
}

// The kernel's random bytes, as libsodium itself takes them.
void KernelRandom(void* buffer, size_t size) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ssize_t got = getrandom(bytes, size, 0);
        if (got <= 0)
            continue; // interrupted: the kernel's pool never runs dry
        bytes += got;
        size -= size_t(got);
    }
}

} // namespace

#define VYRENTA_SODIUM(name) VYRENTA_ON_DEMAND(Sodium(), name)

int sodium_init(void) {
    VYRENTA_SODIUM(sodium_init);
    return real ? real() : -1;
}

void sodium_memzero(void* const buffer, const size_t size) {
    VYRENTA_SODIUM(sodium_memzero);
    if (real)
        real(buffer, size);
    else
        explicit_bzero(buffer, size);
}

void randombytes_buf(void* const buffer, const size_t size) {
    VYRENTA_SODIUM(randombytes_buf);
    if (real)
        real(buffer, size);
    else
        KernelRandom(buffer, size);
}

void crypto_secretbox_keygen(unsigned char key[crypto_secretbox_KEYBYTES]) {
    VYRENTA_SODIUM(crypto_secretbox_keygen);
    if (real)
        real(key);
    else
        KernelRandom(key, crypto_secretbox_KEYBYTES);
}

int crypto_secretbox_easy(unsigned char* box, const unsigned char* message,
                          unsigned long long length, const unsigned char* nonce,
                          const unsigned char* key) {
    VYRENTA_SODIUM(crypto_secretbox_easy);
    return real ? real(box, message, length, nonce, key) : -1;
}

int crypto_secretbox_open_easy(unsigned char* message, const unsigned char* box,
                               unsigned long long length, const unsigned char* nonce,
                               const unsigned char* key) {
    VYRENTA_SODIUM(crypto_secretbox_open_easy);
    return real ? real(message, box, length, nonce, key) : -1;
}
