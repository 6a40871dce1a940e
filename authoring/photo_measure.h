// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QByteArray;
class QImage;

// Two simple measures of a picture, taken on it reduced to at most 200 x 150 (about the games'
// picture tile) in grey, Rec. 601 weights, 0 to 255:
// - luminanza: the mean grey; "very dark" below 24, about a tenth of white, where a child sees
//   hardly anything on the tile;
// - nitidezza: the variance of the 4-neighbour Laplacian; "very blurred" below 4 while the grey
//   still varies (standard deviation 8 or more). A plain colour has no detail to blur and is never
//   called blurred; a drawing's few sharp edges keep it well above the limit.
struct MisuraFoto
{
    double luminanza = 0;
    double contrasto = 0; // standard deviation of the grey
    double nitidezza = 0;

    bool MoltoScura() const;
    bool MoltoSfocata() const;
};

MisuraFoto MisuraImmagine(const QImage& immagine);

// Whether two pictures are the same photo: the same bytes, or, both reduced to 32 x 24 in colour,
// a mean difference under 3 of 255 in each channel. The same photo with another crop is not the same.
bool StessaFoto(const QByteArray& a, const QImage& immagineA, const QByteArray& b, const QImage& immagineB);
