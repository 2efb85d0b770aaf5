# The program on a display at 150 % (144 DPI): every screen and dialog at that scale.
E2E_TOUR_DPI=144
source "$(dirname "$0")/../display_scale_tour.sh"
