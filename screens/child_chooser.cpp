// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/child_chooser.h"

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/twips.h"
#include "platform/voice.h"
#include "record/class_record.h"
#include "screens/main_menu.h"
#include "shell/message_boxes.h"
#include "shell/navigation.h"
#include "shell/read_aloud.h"
#include "shell/services.h"
#include "shell/shared_state.h"

#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t Azzurro = 0x00F0C080;
constexpr int MargineTwip = 300;
constexpr int AltezzaTitoloTwip = 1000;
// Keeps the cards of a small class from filling the screen: a single child gets a card of 2400,
// not the whole height.
constexpr int LatoMassimoTwip = 2400;

// The child's photo, or their pictogram, or for a child with neither a disc with the initial.
QPixmap FiguraDi(const BambinoClasse& bambino, int lato)
{
    QImage immagine;
    // Bytes that are no readable image leave immagine null, so a damaged photo falls back to the
    // pictogram, and a missing pictogram to the disc.
    if (!bambino.foto.isEmpty())
        immagine = QImage::fromData(bambino.foto);
    if (immagine.isNull() && !bambino.pittogramma.isEmpty()) {
        const QString risorsa = QStringLiteral(":/assets/classe/%1.png").arg(bambino.pittogramma);
        if (QFile::exists(risorsa))
            immagine.load(risorsa);
    }
    // The longer side becomes lato: a photo of 400 by 300 with lato 100 gives 100 by 75.
    if (!immagine.isNull())
        return QPixmap::fromImage(immagine.scaled(lato, lato, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QPixmap disco(lato, lato);
    disco.fill(Qt::transparent);
    QPainter pittore(&disco);
    pittore.setRenderHint(QPainter::Antialiasing);
    // The remainder, 0 to 359, is a valid hue, and the same name gets the same colour each time
    // the cards are drawn.
    pittore.setBrush(QColor::fromHsv(int(qHash(bambino.nome) % 360), 120, 230));
    pittore.setPen(Qt::NoPen);
    pittore.drawEllipse(disco.rect().adjusted(2, 2, -2, -2));
    QFont carattere = pittore.font();
    carattere.setPixelSize(lato / 2);
    carattere.setBold(true);
    pittore.setFont(carattere);
    pittore.setPen(Qt::black);
    pittore.drawText(disco.rect(), Qt::AlignCenter, bambino.nome.left(1).toUpper());
    return disco;
}

// The columns that give n cards the largest side in the room there is, and that side.
std::pair<int, int> Griglia(int n, int larghezza, int altezza)
{
    int miglioriColonne = 1;
    int migliorLato = 0;
    for (int colonne = 1; colonne <= n; ++colonne) {
        // Division rounded up, so that a last row partly filled counts: 5 cards in 3 columns take
        // 2 rows.
        const int righe = (n + colonne - 1) / colonne;
        const int lato = std::min({larghezza / colonne, altezza / righe, LatoMassimoTwip});
        // A tie keeps the fewer columns. With 5 cards in 8800 by 3992, three columns and four both
        // give 1996, and three is returned; two give 1330 and five 1760.
        if (lato > migliorLato) {
            migliorLato = lato;
            miglioriColonne = colonne;
        }
    }
    return {miglioriColonne, migliorLato};
}

} // namespace

AreaDisegno FormChiGioca::Area(const Impostazioni& impostazioni)
{
    // The menu's room, so that the run's zoom is the one it would be without this screen.
    return FormMenu::Area(impostazioni);
}

// Builds the title and "Esci" at once, so that there is a way out while the list is on its way;
// the cards come later, in MostraBambini.
FormChiGioca::FormChiGioca(QWidget* genitore) : FinestraSchermo(Azzurro, Area(Piattaforma().impostazioni), genitore)
{
    setObjectName(QStringLiteral("FormChiGioca"));
    auto* titolo = new QLabel(QStringLiteral("Chi gioca?"), Fondo());
    titolo->setObjectName(QStringLiteral("Titolo"));
    titolo->setTextFormat(Qt::PlainText);
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setFont(FontDesign(QStringLiteral("Arial"), 26, true));
    const QSize area = Area(Piattaforma().impostazioni).twip;
    titolo->setGeometry(RettangoloTwip(MargineTwip, 100, area.width() - 2 * MargineTwip, AltezzaTitoloTwip - 100));

    auto* esci = new QPushButton(QStringLiteral("Esci"), Fondo());
    esci->setObjectName(QStringLiteral("Esci"));
    esci->setFont(FontDesign(QStringLiteral("Arial"), 14, true));
    esci->setGeometry(RettangoloTwip(area.width() - MargineTwip - 1400, 250, 1400, 600));
    connect(esci, &QPushButton::clicked, this, [this] { ChiediUscita(this); });

    // Passing this as the context drops the answer if the screen is closed before it comes. A
    // record must exist here: the menu opens this screen only when there is one.
    Piattaforma().registro->ChiediBambini(this,
                                          [this](const QList<BambinoClasse>& bambini) { MostraBambini(bambini); });
}

void FormChiGioca::MostraBambini(const QList<BambinoClasse>& bambini)
{
    // With no class listed yet the children play on unnamed.
    if (bambini.isEmpty()) {
        Scegli(QString());
        return;
    }
    const QSize area = Area(Piattaforma().impostazioni).twip;
    const int larghezza = area.width() - 2 * MargineTwip;
    const int altezza = area.height() - AltezzaTitoloTwip - MargineTwip;
    const auto [colonne, lato] = Griglia(int(bambini.size()), larghezza, altezza);
    const int righe = int((bambini.size() + colonne - 1) / colonne);
    // Half the room left over goes on each side. For 5 cards of 1996 in 3 columns that is (8800 -
    // 5988) / 2 = 1406, so the first column starts at 1706.
    const int sinistra = MargineTwip + (larghezza - colonne * lato) / 2;
    const int alto = AltezzaTitoloTwip + (altezza - righe * lato) / 2;
    QWidget* precedente = nullptr;
    for (int k = 0; k < bambini.size(); ++k) {
        const BambinoClasse& bambino = bambini.at(k);
        auto* carta = new QToolButton(Fondo());
        carta->setObjectName(QStringLiteral("Bambino_%1").arg(k));
        carta->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        carta->setText(bambino.nome);
        carta->setFont(FontDesign(QStringLiteral("Arial"), lato > 1500 ? 14 : 11, true));
        // Cards fill row by row: with 3 columns, k = 4 falls in the second column of the second
        // row. The 40 taken off each side leaves 80 twips between neighbours.
        carta->setGeometry(RettangoloTwip(sinistra + (k % colonne) * lato + 40, alto + (k / colonne) * lato + 40,
                                          lato - 80, lato - 80));
        // What the card has left in pixels after the name's line and some margin, and at least 16,
        // so that the picture has a size even on a tiny card.
        const int figura = std::max(16, Twip(lato - 80) - carta->fontMetrics().height() - 16);
        carta->setIcon(FiguraDi(bambino, figura));
        carta->setIconSize(QSize(figura, figura));
        carta->setFocusPolicy(Qt::StrongFocus);
        carta->installEventFilter(this);
        // The name is copied into the connection because the list lives only as long as this call.
        connect(carta, &QToolButton::clicked, this, [this, nome = bambino.nome] { Scegli(nome); });
        // A widget added to a window already on show stays hidden until it is shown.
        carta->show();
        // Tab follows the order of the list, and the first card takes the focus, so the keyboard
        // works at once.
        if (precedente)
            setTabOrder(precedente, carta);
        else
            carta->setFocus();
        precedente = carta;
    }
}

bool FormChiGioca::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A child who cannot read yet hears the name under the pointer or the focus.
    if (evento->type() == QEvent::Enter || evento->type() == QEvent::FocusIn)
        if (auto* carta = qobject_cast<QToolButton*>(oggetto); carta && VoceAttiva())
            VoceAttiva()->Leggi(carta->text());
    // The event goes on to the base class, so hearing a name does not stop the card from lighting
    // up or taking the focus.
    return FinestraSchermo::eventFilter(oggetto, evento);
}

// The name is stored before the menu opens, so the next screen already finds who plays; an empty
// name stands for an unnamed child.
void FormChiGioca::Scegli(const QString& nome)
{
    Stato().Bambino = nome;
    ApriSchermo(Schermo::Menu, this);
}

// Closing the window asks the same question as "Esci".
void FormChiGioca::RichiestaChiusura()
{
    ChiediUscita(this);
}
