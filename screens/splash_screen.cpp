// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/splash_screen.h"

#include "platform/built_in_picture.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/twips.h"
#include "platform/zoom.h"
#include "shell/feedback_cues.h"
#include "shell/message_boxes.h"
#include "shell/navigation.h"
#include "shell/services.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>

namespace {
// In the design's pixels, between the picture and the caption's first letter on a zoomed splash.
constexpr int DistanzaDidascalia = 4;
} // namespace

AreaDisegno FormAvvio::Area(const Impostazioni&)
{
    return {.twip = QSize(9615, 6315), .barraMenu = false};
}

FormAvvio::FormAvvio(QWidget* genitore) : FinestraSchermo(0x00FFFF00, Area(Piattaforma().impostazioni), genitore)
{
    setObjectName(QStringLiteral("FormAvvio"));
    const QIcon icona(DisegnoPng(QStringLiteral(":/assets/icon48.png")));
    setWindowIcon(icona);

    // The picture first, so that the title labels are drawn over it where their boxes overlap.
    auto* immagine = new QLabel(Fondo());
    immagine->setObjectName(QStringLiteral("Image1"));
    immagine->setGeometry(RettangoloTwip(120, 360, 4455, 3375));
    immagine->setScaledContents(true);
    // The design JPEG's pixels, decoded when the program was built (assets/CMakeLists.txt), so
    // that the splash needs no JPEG decoder. Zoomed, the large drawing of the same scene drawn down
    // to the box, which would otherwise show those few pixels blown up; read only then, since it
    // is many times larger.
    immagine->setPixmap(ZoomAttivo() ? DisegnoPng(QStringLiteral(":/assets/splash_large.png"),
                                                  immagine->size() * immagine->devicePixelRatioF())
                                     : DisegnoPng(QStringLiteral(":/assets/splash_pixels.png")));

    auto* titolo = new QLabel(QStringLiteral("Le rerov di "), Fondo());
    titolo->setObjectName(QStringLiteral("Label2_0"));
    titolo->setGeometry(RettangoloTwip(4560, 480, 4935, 2175));
    titolo->setFont(FontDesign(QStringLiteral("Comic Sans MS"), 39.75, true));
    titolo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    titolo->setWordWrap(true);
    ImpostaColori(titolo, {{QPalette::WindowText, ColoreDaValore(ColoriSistema::TestoFinestra)}});

    auto* nome = new QLabel(QStringLiteral("Valdorsa"), Fondo());
    nome->setObjectName(QStringLiteral("Label1"));
    nome->setGeometry(RettangoloTwip(4560, 1800, 4815, 1575));
    nome->setFont(FontDesign(QStringLiteral("Comic Sans MS"), 54.75, true));
    nome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The design has the caption begin on the picture's last column. Zoomed, the font grows in
    // steps of its own and the caption would run into the picture: its first letter is kept a
    // little way off.
    if (ZoomAttivo()) {
        const int inchiostro = QFontMetrics(nome->font()).tightBoundingRect(nome->text()).left();
        const int libero = immagine->geometry().right() + 1 + PixelZoom(DistanzaDidascalia) - nome->x();
        nome->setIndent(std::max(0, libero - inchiostro));
    }

    bottoneAvvio = new QToolButton(Fondo());
    bottoneAvvio->setObjectName(QStringLiteral("BottoneAvvio"));
    bottoneAvvio->setGeometry(RettangoloTwip(2835, 4440, 4110, 1515));
    bottoneAvvio->setText(QStringLiteral("Avvio"));
    QIcon iconaPulsante = icona;
    // Qt never enlarges an icon's picture: zoomed, the button takes the large drawing of the same icon.
    if (ZoomAttivo())
        iconaPulsante.addFile(QStringLiteral(":/assets/app_icon_256.png"));
    bottoneAvvio->setIcon(iconaPulsante);
    bottoneAvvio->setIconSize(QSize(PixelZoom(48), PixelZoom(48)));
    bottoneAvvio->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bottoneAvvio->setFont(FontDesign(QStringLiteral("MS Sans Serif"), 18, true));
    bottoneAvvio->setFocusPolicy(Qt::StrongFocus);
    connect(bottoneAvvio, &QToolButton::clicked, this, &FormAvvio::BottoneAvvio_Click);

    ImpostaSfondo(static_cast<std::uint32_t>(ColoreCasuale()));
}

void FormAvvio::Attiva()
{
    bottoneAvvio->setFocus();
}

void FormAvvio::BottoneAvvio_Click()
{
    ApriSchermo(Piattaforma().registro ? Schermo::ChiGioca : Schermo::Menu, this);
}

void FormAvvio::RichiestaChiusura()
{
    ChiediUscita(this);
}
