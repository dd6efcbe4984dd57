// SPDX-License-Identifier: MIT
#include "batch_help.h"

#include "batch_arguments.h"
#include "poster/layout/poster_geometry.h"
#include "runtime/platform/program_version.h"
#include "runtime/qr/poster_qr_check.h"

namespace plakora::batch {

// Each .arg call fills the lowest-numbered placeholder still left, so %1 through %5 follow the
// order of the calls, not where they appear in the text. A new placeholder needs the next number
// and its .arg added at the end. The options and the defaults stated in the text are written out
// by hand, not read from kOptions.
QString HelpText() {
  // Paragraphs are sentences wrapped to fit 80 columns; a blank line only ends a paragraph.
  return QStringLiteral(
             "用法：plakora-batch [选项]\n"
             "\n"
             "为所选的每台设备和每个金额生成收款码海报，与窗口中“生成图片”\n"
             "写出的文件逐字节相同。不需要显示器。\n"
             "\n"
             "选项：\n"
             "  --picture 文件    海报底图，应带有您的收款二维码（默认：内置底图）\n"
             "  --devices 列表    设备编号 1 到 5，可写范围，如 1-3,5（默认：1-5）\n"
             "  --amounts 列表    用逗号（, ， 或 、）分隔的金额，如 10,20,50（默认：10）\n"
             "  --amount 金额     一个完整的金额，可以含逗号或为空；可重复\n"
             "  --out 文件夹      海报保存到这里（默认：桌面上的“微信收款码海报文件夹”）\n"
             "  --scale 倍数      打印用：海报放大 1 到 %1 倍（默认：1，与窗口相同）\n"
             "  --pdf [文件]      另把所有海报写入一个 PDF，默认每页一张（不写文件时：\n"
             "                    海报旁的“%3”）\n"
             "  --print-width 毫米\n"
             "                    印刷宽度，高度按比例（默认：90）\n"
             "  --size 尺寸       印刷尺寸：a6、a5、a4、10x15cm 或 <宽>x<高>mm；海报保持\n"
             "                    比例放入其中（与 --print-width 只用一个）\n"
             "  --page 纸张       PDF 的页面：poster 与海报同大；a4、a5 或 letter 纸\n"
             "                    （默认：poster）\n"
             "  --per-page 张数   每张纸排几张海报，带裁切线（要用 --page a4、a5 或\n"
             "                    letter）；不给尺寸时海报取放得下的最大尺寸\n"
             "  --bleed 毫米      出血：海报边缘的颜色向外延伸 0 到 %4 毫米，裁切线\n"
             "                    在成品边上，供印刷厂裁切（默认：0）\n"
             "  -q, --quiet       不显示每张海报的进度\n"
             "  -h, --help        显示本帮助并退出\n"
             "  --version         显示版本并退出\n"
             "\n"
             "金额按窗口中的规则整理：去掉首尾空格，全角数字和标点改为半角，\n"
             "去掉开头的“¥”和结尾的“元”。海报文件名为“<设备><金额>元.jpg”，\n"
             "如 3号设备25元.jpg；同名的旧文件会被替换。\n"
             "\n"
             "--scale 大于 1 时，海报默认保存在“微信收款码海报文件夹/打印”，\n"
             "不会替换屏幕用的海报。印刷时二维码每格不到 %2 毫米，\n"
             "会警告“二维码太小”。\n"
             "\n"
             "在家用 A4 纸打印五台设备的海报：加上 --page a4 --per-page 4，每页\n"
             "四张，海报离纸边至少 %5 毫米，每张四角有裁切线，沿线剪下即可；\n"
             "送印刷厂时再加 --bleed 3。放不下时会说明每张最宽多少毫米。\n"
             "\n"
             "底图中是顾客付钱用的付款码时不生成海报；没有微信收款码（只有支付宝、\n"
             "云闪付收款码或加好友、群二维码）时照常生成，但会警告。\n"
             "\n"
             "退出码：\n"
             "  0  海报全部生成\n"
             "  1  有海报或 PDF 没有生成（其余的照常生成）\n"
             "  2  参数有误、底图无法载入或是付款码，没有写入任何文件\n"
             "  3  海报全部生成，但有海报带窗口也会显示的警告（如图片中未识别到二维码、\n"
             "     不是微信收款码、金额为零）\n"
             "\n"
             "例：\n"
             "  plakora-batch --picture 收款码.jpg --devices 1-5 --amounts 10,20,50\n"
             "  plakora-batch --picture 收款码.jpg --scale 3 --pdf 海报.pdf\n"
             "  plakora-batch --picture 收款码.jpg --scale 3 --pdf --page a4 --per-page 4\n")
      .arg(kLargestPosterScale)
      .arg(kSmallestSafeModuleMillimetres)
      .arg(QString::fromUtf8(kPdfNameBesidePosters))
      .arg(kLargestBleedMm)
      .arg(kSheetMarginMm);
}

// The version string is read as Latin-1. The trailing newline lets the result be printed as it is.
QString VersionText() {
  return QStringLiteral("plakora-batch %1\n").arg(QString::fromLatin1(kProgramVersion));
}

}  // namespace plakora::batch
