/*
 * Runs a batch of HTTP fetches side by side on one libcurl multi handle, within the calling
 * thread. Each address is checked first and, if accepted, gets an easy handle whose body flows
 * through the write callback straight into its result. The transfers and the results are parallel
 * vectors: index i means the same address in both, and neither may change size while libcurl holds
 * pointers into them. After the transfers end, the finished messages are turned into German error
 * texts, and only then are the handles released.
 */
#include "abrufkern.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace varlo {

namespace {

// The state of one address during a batch. A null `curl` means that no handle is left to release
// and that the result already carries its error; `bytes` points into that result and is not owned.
struct Transfer {
    CURL* curl = nullptr;
    std::string* bytes = nullptr;
    std::size_t grenze = 0;
    bool zuGross = false;
    bool fertig = false;
    char fehler[CURL_ERROR_SIZE] = {};
};

std::size_t Schreiben(char* daten, std::size_t, std::size_t n, void* t_) {
    auto* t = static_cast<Transfer*>(t_);
    // Written as a subtraction so that no sum can overflow; it cannot wrap, because this check
    // keeps the size at or below `grenze`. With a limit of 10 and 8 bytes held, a piece of 2 is
    // taken and a piece of 3 ends the transfer.
    if (n > t->grenze - t->bytes->size()) {
        t->zuGross = true;
        return 0; // ends the transfer
    }
    t->bytes->append(daten, n);
    return n;
}

// Only http://HOST[:PORT]/…, nothing else: no other protocol, no user and
// password in the address.
std::string AdressePruefen(const std::string& adresse) {
    const std::string falsch = "Die Adresse " + adresse + " ist keine http-Adresse eines Tisches.";
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
    // With flags 0 libcurl guesses no scheme, so a bare "host/path" is refused here.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, adresse.c_str(), 0) != CURLUE_OK) return falsch;
    char* teil = nullptr;
    bool ok = curl_url_get(u.get(), CURLUPART_SCHEME, &teil, 0) == CURLUE_OK &&
              std::string_view(teil) == "http";
    curl_free(teil);
    for (const CURLUPart p : {CURLUPART_USER, CURLUPART_PASSWORD}) {
        // The old pointer is already freed. Here a successful get is the bad case, since it means
        // the address holds a user or a password.
        teil = nullptr;
        if (curl_url_get(u.get(), p, &teil, 0) == CURLUE_OK) ok = false;
        curl_free(teil);
    }
    if (!ok) return falsch;
    return {};
}

std::string Fehlertext(const Transfer& t, CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return "Den Rechner des Tisches finde ich im Netz nicht.";
    case CURLE_COULDNT_CONNECT:
        return "Der Tisch ist nicht erreichbar.";
    case CURLE_OPERATION_TIMEDOUT:
        return "Der Tisch antwortet nicht.";
    case CURLE_FILESIZE_EXCEEDED:
        return "Die Antwort des Tisches ist viel zu groß für eine Auswertung !";
    case CURLE_WRITE_ERROR:
        // The write callback's own refusal arrives as a general write error; `zuGross` tells it
        // from other write failures, which get the text at the end.
        if (t.zuGross) return "Die Antwort des Tisches ist viel zu groß für eine Auswertung !";
        break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return "Die Verbindung zum Tisch brach ab.";
    default:
        break;
    }
    return std::string("Der Abruf ging schief (") + curl_easy_strerror(code) + ").";
}

} // namespace

} // namespace varlo

extern "C" VARLO_KERNEINSTIEG void varlo_abrufen(const std::vector<std::string>& adressen,
                                                 const varlo::Abrufgrenzen& g,
                                                 std::vector<varlo::Abruf>& ergebnisse) {
    using namespace varlo;
    static std::once_flag einmal;
    static bool bereit = false;
    // Runs once per process; if it fails, `bereit` stays false and every later call ends with the
    // error below.
    std::call_once(einmal, [] { bereit = curl_global_init(CURL_GLOBAL_NOTHING) == CURLE_OK; });
    ergebnisse.assign(adressen.size(), Abruf{});
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(
        bereit ? curl_multi_init() : nullptr, &curl_multi_cleanup);
    if (!multi) {
        for (Abruf& a : ergebnisse)
            a.fehler = "Ich kann keine Tische abrufen.";
        return;
    }
    // Sized once and never grown, because libcurl keeps the address of each element until its
    // handle is released.
    std::vector<Transfer> transfers(adressen.size());
    int laufend = 0;
    for (std::size_t i = 0; i < adressen.size(); ++i) {
        if (std::string f = AdressePruefen(adressen[i]); !f.empty()) {
            ergebnisse[i].fehler = std::move(f);
            continue;
        }
        Transfer& t = transfers[i];
        t.curl = curl_easy_init();
        if (!t.curl) {
            ergebnisse[i].fehler = "Ich kann keine Tische abrufen.";
            continue;
        }
        t.bytes = &ergebnisse[i].bytes;
        t.grenze = g.groesse;
        CURL* c = t.curl;
        curl_easy_setopt(c, CURLOPT_URL, adressen[i].c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http");
        // A redirect therefore ends as a completed transfer with its 3xx status, which the
        // evaluation below reports.
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
        // To the table itself, never through a proxy named in the environment.
        curl_easy_setopt(c, CURLOPT_PROXY, "");
        // Keeps libcurl from using signals for its timeouts, which would not suit calls from
        // several threads.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, g.verbindenMs);
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, g.gesamtMs);
        // Stops an answer whose announced length is too large before its body is read; `Schreiben`
        // counts the bytes for an answer that announces none.
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(g.groesse));
        curl_easy_setopt(c, CURLOPT_USERAGENT, "VARLO/" VARLO_VERSION);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Schreiben);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t.fehler);
        // Leads from a finished handle back to its Transfer when the messages are read.
        curl_easy_setopt(c, CURLOPT_PRIVATE, &t);
        if (curl_multi_add_handle(multi.get(), c) != CURLM_OK) {
            ergebnisse[i].fehler = "Ich kann keine Tische abrufen.";
            curl_easy_cleanup(c);
            // Cleared so that the release loop at the end does not free the handle a second time.
            t.curl = nullptr;
            continue;
        }
        ++laufend;
    }
    // Each transfer ends by itself within its time limit.
    while (laufend > 0) {
        // Overwrites `laufend` with the number of transfers still running. A break leaves the
        // others without `fertig`, and they are reported as failed below.
        if (curl_multi_perform(multi.get(), &laufend) != CURLM_OK) break;
        if (laufend > 0 && curl_multi_poll(multi.get(), nullptr, 0, 200, nullptr) != CURLM_OK)
            break;
    }
    // The handles stay attached during this loop, since a message does not outlive the removal of
    // its handle.
    for (int rest = 0; CURLMsg* m = curl_multi_info_read(multi.get(), &rest);) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        t->fertig = true;
        // The distance from the start of `transfers` is the index of the address, and so of its
        // result.
        Abruf& a = ergebnisse[static_cast<std::size_t>(t - transfers.data())];
        long status = 0;
        curl_easy_getinfo(m->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        // The transfer's result comes before the status: an answer 200 that broke off halfway is
        // still an error.
        if (m->data.result != CURLE_OK) {
            a.fehler = Fehlertext(*t, m->data.result);
        } else if (status >= 300 && status < 400) {
            a.fehler = "Der Tisch leitet woandershin weiter (" + std::to_string(status) +
                       ") – dem folge ich nicht.";
        } else if (status == 410) {
            // The table made new access codes: this address is gone for good.
            a.fehler = "Der Tisch hat neue Zugangscodes – seine neue Turnieradresse eintragen.";
        } else if (status != 200) {
            a.fehler = "Der Tisch antwortet mit " + std::to_string(status) +
                       (status == 404 ? " – stimmt die Adresse?" : ".");
        }
        // Drops the page that came with a 404, say, or a partial body, so that bytes remain only
        // where the fetch succeeded.
        if (!a.ok()) a.bytes.clear();
    }
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        Transfer& t = transfers[i];
        if (!t.curl) continue;
        // A transfer the loop above did not see end.
        if (!t.fertig) {
            ergebnisse[i].fehler = "Der Abruf ging schief.";
            ergebnisse[i].bytes.clear();
        }
        // An easy handle has to leave the multi handle before it is cleaned up; the multi handle
        // itself goes last, on return.
        curl_multi_remove_handle(multi.get(), t.curl);
        curl_easy_cleanup(t.curl);
    }
}
