// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_modes.h"
#include "bench/bench_support.h"
#include "bench/fixture.h"

#include "games/game_screen.h"
#include "platform/controls.h"
#include "platform/screen_window.h"
#include "platform/twips.h"
#include "shell/shared_state.h"
#include "tales/tale_reader.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {
// Times waits on large data: file choosers over an empty and a full folder, a tale with one very
// long line read and shown, the reading box alone, and two game screens. BancoSceglitori runs the
// parts in that order and hands the figures to StampaRisultato. The parts share the folder in
// servizi and the tale held by Stato(), so order counts: the chooser rounds move the folder about,
// it is then put back for the tales, and the box and the games use the long tale loaded last.
constexpr double LimiteSceglitore = 1.5;
// A wait a child notices; below it the screen appears at once.
constexpr double LimiteAttesaMs = 100;

// Times a chooser from the click on its button to the first paint that shows every file the
// folder holds, then closes it by a timer as a child who cancels would.
class OsservaSceglitore : public QObject
{
public:
    // atteso is the exact number of rows to wait for. The filter sits on the application because
    // the dialog doesn't exist yet and must be caught at its Show event.
    explicit OsservaSceglitore(int atteso) : atteso(atteso) { qApp->installEventFilter(this); }
    ~OsservaSceglitore() override { qApp->removeEventFilter(this); }

    // Stays at -1 until the full listing has been painted; ApriSceglitore takes that as a failed
    // round.
    double fine = -1;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && !dialogo)
            dialogo = qobject_cast<QFileDialog*>(oggetto);
        // Objects that aren't widgets can receive paint events too, so isWidgetType must come
        // before the static_cast. Child widgets count as well, since their window() is the dialog.
        if (evento->type() == QEvent::Paint && dialogo && !segnato && oggetto->isWidgetType()
            && static_cast<QWidget*>(oggetto)->window() == dialogo && Completo()) {
            segnato = true;
            // The filter runs before the widget has painted. A zero timer fires back in the event
            // loop, so the time is taken after the paint, and reject() then ends the dialog.
            QTimer::singleShot(0, this, [this] {
                fine = OraMs();
                dialogo->reject();
            });
        }
        return false;
    }

private:
    bool Completo() const
    {
        // A dialog without its model counts as incomplete. The match is exact: with one extra file
        // in the folder the listing never counts as complete.
        const auto* modello = dialogo->findChild<QFileSystemModel*>();
        return modello && modello->rowCount(modello->index(modello->rootPath())) == atteso;
    }

    int atteso;
    QPointer<QFileDialog> dialogo;
    bool segnato = false;
};

// Lines longer than a few screens cut into paragraphs at a space, so that the text box lays
// out only the paragraphs in view: the fast path proposed for the reading screen.
QString APezzi(const QString& testo, qsizetype massimo)
{
    QString risultato;
    risultato.reserve(testo.size() + testo.size() / massimo * 2);
    qsizetype inizioRiga = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c == u'\n' || c == u'\r') {
            // The break itself is appended below, so the next line starts one past it; with a
            // carriage return and line feed the second character moves the start again.
            inizioRiga = risultato.size() + 1;
        } else if (risultato.size() - inizioRiga >= massimo) {
            // The search runs back over the whole result, so a space before the current line
            // doesn't count, and a word longer than the limit stays whole until a space follows.
            // With massimo 10, "abcd efgh ijkl" is cut on reaching i: ten characters stand, the
            // space at 9 becomes the break and the new line starts at 10.
            const qsizetype spazio = risultato.lastIndexOf(u' ');
            if (spazio > inizioRiga) {
                risultato[spazio] = u'\n';
                inizioRiga = spazio + 1;
            }
        }
        risultato.append(c);
    }
    return risultato;
}

// The reading screen's text box alone, on a window of its own: given its text before it is shown,
// as the screen does now, or in paragraphs (before it is shown, or once it has its size).
enum class Riempimento { ComeOra, APezzi, APezziDopo };

double ProvaCasella(const QString& testo, Riempimento modo)
{
    QWidget* finestra = nullptr;
    const double ms = MisuraFinoAlDisegno([&]() -> QWidget* {
        finestra = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        finestra->setGeometry(QGuiApplication::primaryScreen()->geometry());
        auto* casella = new CasellaTesto(finestra);
        casella->setGeometry(RettangoloTwip(240, 1320, 9015, 5415));
        QFont font = FontDesign(QStringLiteral("Arial"), 12, true);
        font.setFamily(Stato().NomeFont);
        font.setPointSize(Stato().DimensioneFont);
        casella->setFont(font);
        // The order is what this mode tests: the window is shown first and the box gets its text
        // afterwards, while the other two modes fill it before the window shows.
        if (modo == Riempimento::APezziDopo) {
            finestra->show();
            casella->ImpostaTesto(APezzi(testo, 2000));
        } else {
            casella->ImpostaTesto(modo == Riempimento::APezzi ? APezzi(testo, 2000) : testo);
            finestra->show();
        }
        casella->setFocus();
        return finestra;
    });
    // The window has no parent, so it is freed by hand, and the text box goes with it as its
    // child.
    delete finestra;
    return ms;
}

double ApriSceglitore(FinestraSchermo* menu, const char* pulsante, int atteso)
{
    auto* bottone = menu->findChild<QPushButton*>(QString::fromLatin1(pulsante));
    // Must exist before the click, or the dialog's Show event would be missed.
    OsservaSceglitore osserva(atteso);
    // Should the listing never complete, the chooser is closed anyway and the run goes on; the
    // timer dies with this call, so it can never close a later chooser.
    QTimer scadenza;
    scadenza.setSingleShot(true);
    QObject::connect(&scadenza, &QTimer::timeout, menu, [] {
        if (auto* aperto = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            aperto->reject();
    });
    scadenza.start(20000);
    const double inizio = OraMs();
    // The click goes to the window, so the button's centre is mapped to menu coordinates. fine is
    // read straight afterwards, which relies on the click returning only once the modal chooser
    // has closed.
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, bottone->mapTo(menu, bottone->rect().center()));
    return osserva.fine < 0 ? -1 : osserva.fine - inizio;
}

// Qt's own listing of the folder, as the chooser's model does it, with no window.
double ElencoQt(const QString& cartella, const QString& filtro, int atteso)
{
    QFileSystemModel modello;
    modello.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);
    modello.setNameFilters({filtro});
    // Files the filter rejects are hidden; by default they would stay as disabled rows and
    // rowCount would include them.
    modello.setNameFilterDisables(false);
    const double inizio = OraMs();
    // setRootPath returns before the folder is read: the rows arrive through the event loop, hence
    // the loop and the polling timer below.
    const QModelIndex radice = modello.setRootPath(cartella);
    QEventLoop ciclo;
    QTimer controllo;
    controllo.setTimerType(Qt::PreciseTimer);
    controllo.setInterval(1);
    double fine = -1;
    // Each tick looks for exactly atteso rows; with fewer or more it gives up after 20 seconds,
    // leaving fine at -1.
    QObject::connect(&controllo, &QTimer::timeout, &ciclo, [&] {
        if (modello.canFetchMore(radice))
            modello.fetchMore(radice);
        if (modello.rowCount(radice) == atteso) {
            fine = OraMs();
            ciclo.quit();
        } else if (OraMs() - inizio > 20000) {
            ciclo.quit();
        }
    });
    controllo.start();
    ciclo.exec();
    return fine < 0 ? -1 : fine - inizio;
}
} // namespace

// cartella must already hold the tales and, under scelta, the folders PreparaCartelleScelta
// writes. Returns 1 only when the long tale can't be read; a missed target doesn't change the
// result.
int BancoSceglitori(const QString& cartella)
{
    const QString scelta = QDir(cartella).filePath(QStringLiteral("scelta"));
    ServiziBanco servizi(cartella);
    DialoghiQt veri;
    servizi.dialoghi.sceglitoreVero = &veri;
    auto* menu = Apri(Schermo::Menu, nullptr);
    const int ripetizioni = 5;

    struct Sceglitore
    {
        const char* pulsante;
        // cartella and filtro serve the Qt listing alone and must match what the button's chooser
        // shows, or the base would time different work.
        const char* cartella;
        const char* filtro;
        const char* nome;
    };
    const Sceglitore sceglitori[] = {{"Command2", "TESTI", "*.TXT", "tale chooser"},
                                     {"Command8", "immagini", "*.jpg", "picture chooser"}};
    for (const Sceglitore& s : sceglitori) {
        QList<double> vuote, piene, elenchi;
        for (int r = 0; r < ripetizioni; ++r) {
            servizi.cartella.percorso = QDir(scelta).filePath(QStringLiteral("vuota"));
            vuote << ApriSceglitore(menu, s.pulsante, 0);
            servizi.cartella.percorso = QDir(scelta).filePath(QStringLiteral("piena"));
            piene << ApriSceglitore(menu, s.pulsante, ContenutiScelta);
            elenchi << ElencoQt(QDir(scelta).filePath(QStringLiteral("piena/%1").arg(QString::fromLatin1(s.cartella))),
                                QString::fromLatin1(s.filtro), ContenutiScelta);
            Assesta();
        }
        // An empty chooser at 40 ms and a Qt listing at 20 ms make a base of 60 ms, so the full
        // chooser may take up to 90 ms.
        const double base = Mediana(vuote) + Mediana(elenchi);
        const double figura = Mediana(piene);
        // A chooser that never showed its whole listing counts -1 and fails the target.
        const bool riuscito = *std::min_element(piene.begin(), piene.end()) >= 0;
        // riuscito is needed because the median of five can hide one or two values of -1, and a
        // median of -1 would give a negative ratio, under the limit.
        StampaRisultato(
            7, QStringLiteral("%1 on %2 files, open and listed").arg(QString::fromLatin1(s.nome)).arg(ContenutiScelta),
            Ms(figura), QStringLiteral("empty %1 + Qt listing %2").arg(Ms(Mediana(vuote)), Ms(Mediana(elenchi))),
            Volte(figura / base), QStringLiteral("<= %1 x").arg(LimiteSceglitore, 0, 'f', 1),
            riuscito && figura / base <= LimiteSceglitore ? Verdetto::Pass : Verdetto::Miss);
    }

    // A tale whose first passage is one line of a million bytes.
    servizi.cartella.percorso = cartella;
    const QString lunga = QDir(cartella).filePath(QStringLiteral("TESTI/%1.TXT").arg(NomeFiabaLunga));
    QList<double> letture, aperture, apertureBreve;
    for (int r = 0; r < ripetizioni; ++r) {
        const double inizio = OraMs();
        const EsitoFiaba esito = LeggiFileFiaba(lunga);
        letture << OraMs() - inizio;
        if (!esito.fiaba) {
            std::fprintf(stderr, "la fiaba lunga non si legge\n");
            return 1;
        }
    }
    // Short and long tale take turns, so both meet the same conditions. Each Apri is given the
    // current screen, and menu must follow its return value.
    for (int r = 0; r < ripetizioni; ++r) {
        CaricaFiabaBanco(cartella, NomeFiabaBanco);
        double ms = 0;
        auto* lettura = Apri(Schermo::Lettura, menu, &ms);
        apertureBreve << ms;
        menu = Apri(Schermo::Menu, lettura);
        // The long tale is loaded last in each round and stays in Stato() for the box and game
        // tests below.
        CaricaFiabaBanco(cartella, NomeFiabaLunga);
        lettura = Apri(Schermo::Lettura, menu, &ms);
        aperture << ms;
        menu = Apri(Schermo::Menu, lettura);
    }
    std::printf("long tale: first passage %lld characters\n", static_cast<long long>(Stato().Brani()[0].size()));
    StampaRisultato(7, QStringLiteral("1 MB tale line read (LeggiFileFiaba)"), Ms(Mediana(letture)), QString(),
                    QString(), QStringLiteral("<= %1 ms").arg(LimiteAttesaMs, 0, 'f', 0),
                    Mediana(letture) <= LimiteAttesaMs ? Verdetto::Pass : Verdetto::Miss);
    // The short tale gives only the printed ratio; the verdict rests on the absolute wait.
    StampaRisultato(7, QStringLiteral("reading screen with the 1 MB line, built and first painted"),
                    Ms(Mediana(aperture)), QStringLiteral("short tale %1").arg(Ms(Mediana(apertureBreve))),
                    Volte(Mediana(aperture) / Mediana(apertureBreve)),
                    QStringLiteral("<= %1 ms").arg(LimiteAttesaMs, 0, 'f', 0),
                    Mediana(aperture) <= LimiteAttesaMs ? Verdetto::Pass : Verdetto::Miss);
    // A sum of two medians: 60 ms to read and 50 ms to show each pass alone, yet their 110 ms miss
    // the 100 ms limit here.
    StampaRisultato(7, QStringLiteral("1 MB line read and shown, end to end"), Ms(Mediana(letture) + Mediana(aperture)),
                    QString(), QString(), QStringLiteral("<= %1 ms").arg(LimiteAttesaMs, 0, 'f', 0),
                    Mediana(letture) + Mediana(aperture) <= LimiteAttesaMs ? Verdetto::Pass : Verdetto::Miss);

    QString testoLungo;
    for (const QString& brano : Stato().Brani())
        testoLungo += brano + QStringLiteral("\r\n\r\n");
    QList<double> caselleOra, caselleAPezzi, caselleAPezziDopo;
    for (int r = 0; r < 3; ++r) {
        caselleOra << ProvaCasella(testoLungo, Riempimento::ComeOra);
        caselleAPezzi << ProvaCasella(testoLungo, Riempimento::APezzi);
        caselleAPezziDopo << ProvaCasella(testoLungo, Riempimento::APezziDopo);
    }
    StampaRisultato(7, QStringLiteral("the reading box alone with the 1 MB line, as now"), Ms(Mediana(caselleOra)),
                    QString(), QString(), QString(), Verdetto::Info);
    StampaRisultato(7, QStringLiteral("proposed fast path: the box given its text in paragraphs of 2,000 characters"),
                    Ms(Mediana(caselleAPezzi)), QStringLiteral("as now %1").arg(Ms(Mediana(caselleOra))),
                    Volte(Mediana(caselleAPezzi) / Mediana(caselleOra)),
                    QStringLiteral("<= %1 ms").arg(LimiteAttesaMs, 0, 'f', 0), Verdetto::Info);
    StampaRisultato(7, QStringLiteral("proposed fast path: the same, given once the box has its size"),
                    Ms(Mediana(caselleAPezziDopo)), QStringLiteral("as now %1").arg(Ms(Mediana(caselleOra))),
                    Volte(Mediana(caselleAPezziDopo) / Mediana(caselleOra)),
                    QStringLiteral("<= %1 ms").arg(LimiteAttesaMs, 0, 'f', 0), Verdetto::Info);

    // The sentence tiles carry the passages too: the same line on a small tile.
    auto* app = static_cast<ApplicazioneBanco*>(qApp);
    for (const Schermo gioco : {Schermo::Gioco5, Schermo::Gioco3}) {
        double apertura = 0;
        // The cast is unchecked, so only screens built on FormGioco may be listed in the loop.
        auto* aperto = static_cast<FormGioco*>(Apri(gioco, menu, &apertura));
        // Recording starts from the callback, so the opening isn't counted, and it stops before
        // the totals are read.
        GiocaUnRilascio(aperto, false, [app] { app->Registra(true); });
        app->Registra(false);
        StampaRisultato(7, QStringLiteral("%1 with the 1 MB line, opened").arg(QString::fromLatin1(NomeSchermo(gioco))),
                        Ms(apertura), QString(), QString(), QString(), Verdetto::Info);
        StampaRisultato(7,
                        QStringLiteral("%1 with the 1 MB line, a drop: handled / repaint")
                            .arg(QString::fromLatin1(NomeSchermo(gioco))),
                        QStringLiteral("%1 / %2").arg(Ms(app->TotaleMs(QEvent::MouseButtonRelease)),
                                                      Ms(app->TotaleMs(QEvent::UpdateRequest))),
                        QString(), QString(), QStringLiteral("<= 1 ms / one frame"), Verdetto::Info);
        menu = Apri(Schermo::Menu, aperto);
    }
    return 0;
}
