# The program on a display at 200 % (192 DPI): every screen and dialog at that scale.
E2E_TOUR_DPI=192
source "$(dirname "$0")/../display_scale_tour.sh"
