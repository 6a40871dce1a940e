// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "authoring/tale_saver.h"
#include "platform/reading_text.h"
#include "platform/sentence_tile.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class PostoDisegno;
class PostoVoce;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TesseraFrase;
class QVBoxLayout;

// The page on which the teacher writes a tale: title, author, the file name, the six parts each
// beside a preview on the smallest sentence tile of the games, the six pictures and the photo.
class SchedaFiaba : public QWidget
{
    Q_OBJECT
public:
    explicit SchedaFiaba(QWidget* genitore = nullptr);

    void ImpostaCartella(const QString& cartellaDati);
    // The font of the games' sentence tiles, as chosen in the program's menu.
    void ImpostaFont(const QString& nome, int dimensione);
    // How the data folder's settings write the parts for the child: the previews show them so.
    void ImpostaScrittura(const ScritturaLettura& scrittura);

    void Nuova();
    // A tale of the data folder's TESTI, with its pictures. Why it cannot be opened, or nothing.
    QString Apri(const QString& titoloFile);
    // The tale of that file title with these texts, as when a hand-typed file is repaired; a place
    // with a file named in fileTrovati (relative to the data folder) shows that file instead of the
    // tale's own. cambiata: whether the texts differ from the file's, which asks before leaving.
    void Apri(const QString& titoloFile, const Fiaba& testo, const std::array<QString, 7>& fileTrovati, bool cambiata);
    // The tale now is the one saved under that file title.
    void Salvata(const QString& titoloFile);

    FiabaDaSalvare Raccogli() const;
    // Stops the microphone where a part is being recorded; the recording is then prepared.
    void FermaRegistrazioni();
    QString TitoloFileAttuale() const { return titoloFileAttuale; }
    bool Modificata() const { return modificata; }
    bool InLettura() const;
    // Why the file name cannot be used, in Italian; empty when it can.
    QString ProblemaNome() const;
    // The file title the tale is saved under, made from what the teacher typed; nothing when
    // ProblemaNome refuses it.
    std::optional<QString> TitoloFileScelto() const;
    // Whether the part's words run past the bottom or the side of the tile.
    bool BranoTagliato(int k) const;

    QLineEdit* CampoTitolo() const { return titolo; }
    QLineEdit* CampoAutore() const { return autore; }
    QLineEdit* CampoNomeFile() const { return nomeFile; }
    QPlainTextEdit* CampoBrano(int k) const { return brani[size_t(k)]; }
    QLabel* Anteprima(int k) const;
    // The warnings beside part k, of a fixed size, so that nothing moves while the teacher types.
    QLabel* AvvisoBrano(int k) const { return tagli[size_t(k)]; }
    // 0 to 5 the pictures, 6 the author's photo.
    PostoDisegno* Posto(int k) const { return posti[size_t(k)]; }
    // Where the pictures go in a view that wide: beside the parts where the page is as wide as
    // LarghezzaAffiancata(false); beside them in their smaller form where only that fits, as on a
    // laptop; else below the parts, so that the page never scrolls sideways.
    void DisponiDisegni(int larghezzaVista);
    int LarghezzaAffiancata(bool compatti);
    bool DisegniAccanto() const;
    // 0 the title and the author, 1 to 6 the parts.
    PostoVoce* Voce(int k) const { return voci[size_t(k)]; }

signals:
    void Modificato();
    void SceltaDisegno(int posto);
    void SceltaVoce(int posto);
    void Rifiutato(const QString& messaggio);
    // Every picture the teacher chose has been read.
    void LettureFinite();

private:
    QGroupBox* CreaParti();
    QGroupBox* CreaDisegni();
    QGroupBox* CreaVoci();
    void AffiancaDisegni(bool accanto);
    void CompattaDisegni(bool compatti);
    void Segna();
    void AggiornaNome();
    void AggiornaAnteprima(int k);
    void AggiornaAvvisi();
    // The warning that part k repeats an earlier part; empty when it does not.
    QString UgualeA(int k) const;
    QString TestoBrano(int k) const;
    void MostraDisegni();

    QString cartellaDati;
    QString titoloFileAttuale;
    QFont font;
    ScritturaLettura scrittura{false, false};
    // Whether the previews make the parts fit, as the games do with this font.
    bool adatta = false;
    bool modificata = false;
    bool nomeAMano = false;
    bool caricando = false;
    QVBoxLayout* colonna;
    QHBoxLayout* affiancati;
    QVBoxLayout* testi;
    QGroupBox* gruppoDisegni;
    QGridLayout* grigliaDisegni = nullptr;
    // The width of the pictures' box in either form, once measured: it does not change with what
    // the places show.
    std::array<int, 2> larghezzeDisegni{};
    QLineEdit* titolo;
    QLineEdit* autore;
    QLineEdit* nomeFile;
    QLabel* avvisoNome;
    std::array<QPlainTextEdit*, 6> brani{};
    std::array<TesseraFrase*, 6> anteprime{};
    std::array<QLabel*, 6> tagli{};
    std::array<PostoDisegno*, 7> posti{};
    std::array<PostoVoce*, 7> voci{};
};
