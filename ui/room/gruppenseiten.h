// The group pages as the program runs them: the server, the access codes of
// the program's folder and the snapshot published after every change of the
// session. Off until the leader switches them on.
#pragma once

#include "pages/gruppenserver.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace varlo::ui {

class Anwendung;
class Vorfuehrung;

class Gruppenseiten : public QObject {
    Q_OBJECT
  public:
    // "nur dieser Rechner": the pages for a trial on the leader's computer.
    static inline const QString NurDieserRechner = QStringLiteral("127.0.0.1");
    static inline const QString AlleAdressen = QStringLiteral("0.0.0.0");
    static constexpr int Standardport = 8080;

    // The codes are kept in `ordner` (the program's folder).
    Gruppenseiten(Anwendung& anwendung, const QString& ordner, QObject* parent = nullptr);
    ~Gruppenseiten() override;

    // False, with the German reason in `fehler`, when the address cannot be had.
    bool Starten(const QString& adresse, int port, QString& fehler);
    void Beenden();
    bool an() const { return server_.laeuft(); }
    int port() const { return server_.port(); }
    QString adresse() const { return adresse_; }

    bool platzZeigen() const { return angaben_.platzZeigen; }
    void setPlatzZeigen(bool ja);
    bool oeffentlich() const { return oeffentlich_; }
    void setOeffentlich(bool ja);

    // New codes: every old link and card stops at once.
    void CodesErneuern();
    // A new game began while the pages are on: the leader says whether the
    // codes (and with them the printed cards) stay or new ones are made.
    void CodesFuerNeuesSpiel();
    static inline const QString NeuesSpielSchritt = QStringLiteral("Neues Spiel");
    const seiten::Zugangscodes& codes() const { return codes_; }

    // The address of group g's page (0: the public page), with the host the
    // phones reach; empty while the pages are off.
    QString seitenadresse(int g) const;
    // The table's game for a tournament's host ("Turnieradresse"):
    // "http://<host>:<port>/<code>/spiel.GVN"; empty while the pages are off.
    QString turnieradresse() const;
    // Every page's address: the groups' in group order, then the public
    // page, the tournament's address last.
    QStringList seitenadressen() const;
    // The pages are on and reach only this computer (a loopback address):
    // no phone can open them.
    bool nurDieserRechner() const;

    // What a page of group g shows now (the group sheets print it); 0: the public page.
    seiten::Seite seite(int g) const;
    // The audience window's story, prize-giving and hidden figures, which the
    // public page follows; none: the standings as they are.
    void setVorfuehrung(const Vorfuehrung* vorfuehrung);

    // Publishes the game as it is now; after a change this happens by itself.
    void Veroeffentlichen();
    const seiten::Gruppenserver& server() const { return server_; }

  signals:
    void zustandGeaendert();

  private:
    // The host the phones reach, an IPv6 address in brackets.
    QString host() const;
    void Vormerken();
    // The public page's clock ticks once a second while the pages are on,
    // the public page is and the game clock runs.
    void UhrNachziehen();
    seiten::Angaben angaben() const;

    Anwendung& a_;
    QString datei_, adresse_;
    seiten::Zugangscodes codes_;
    std::vector<std::string> erneuert_; // codes replaced in this run: their pages end
    seiten::Gruppenserver server_;
    seiten::Angaben angaben_;
    bool oeffentlich_ = true;
    QPointer<const Vorfuehrung> vorfuehrung_;
    std::uint64_t version_ = 0;
    QTimer verzoegert_, uhrtakt_, ereignis_;
};

// `varlo --gruppenseiten [ADRESSE:]PORT`: starts the pages and writes each
// page's address to standard output, one a line, the tournament's address
// last. Returns false (and writes
// the reason to standard error) when the option is malformed or the start
// failed; true also when the option is absent.
bool GruppenseitenAusBefehlszeile(const QStringList& argumente, Gruppenseiten& seiten);

} // namespace varlo::ui
