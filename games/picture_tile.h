#pragma once

#include <QFrame>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>

// A picture stretched to its box with a thin border. It is drawn the same whether it is enabled
// or not: a locked picture tile must look unchanged, while Qt greys a disabled label's pixmap.
class TesseraDisegno : public QFrame
{
    Q_OBJECT
public:
    explicit TesseraDisegno(QWidget* genitore);

    // The tile's own picture object; two tiles never share one.
    void ImpostaDisegno(std::shared_ptr<const QImage> disegno);
    const QImage* Disegno() const { return disegno.get(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::shared_ptr<const QImage> disegno;
};

struct RichiestaDisegno
{
    QString percorso;
    QSize dimensione;
};

// The pictures of a tale, in the order asked, each decoded at the size it is shown at; a file that
// cannot be read gives a white card with its name, so that a teacher sees what to add. Each is
// read from its file and decoded on the machine's threads, side by side, and the call returns
// when all are in place.
QList<std::shared_ptr<const QImage>> CaricaDisegniTessere(const QList<RichiestaDisegno>& richieste);
